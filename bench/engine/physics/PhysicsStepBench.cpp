// Cost of one physics step in a busy floor and of one particle batch.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Times PhysicsWorld directly, with no GameObjects or behaviours in between. BuildFloor makes the
// world and keeps the ids of its moving bodies, and each benchmark call builds a floor of its own.
// One benchmark steers the bodies by id before each step and counts the events; the other takes a
// single step and then repeats one particle query against a world that no longer moves.
constexpr float kDt = 0.02f;
constexpr int kPlayer = 8, kEnemy = 9, kWall = 11, kBullet = 14, kFloor = 15;

struct Floor {
  PhysicsWorld world;
  std::vector<BodyId> characters;
  std::vector<BodyId> bullets;
};

// Fills in what all the colliders have in common. The dimensions are left to the caller, since a
// box, a capsule and a sphere each use different fields.
ColliderDef Shape(ColliderShape shape, Vector3 pos, int layer, uint64_t owner, bool trigger) {
  ColliderDef d;
  d.shape = shape;
  d.position = pos;
  d.layer = layer;
  d.owner = owner;
  d.isTrigger = trigger;
  return d;
}

// 40 static walls and floor zones, 60 dynamic characters, 200 kinematic trigger bullets.
std::unique_ptr<Floor> BuildFloor() {
  auto f = std::make_unique<Floor>();
  PhysicsWorld& w = f->world;
  w.SetLayerCollision(kBullet, kBullet, false);
  // Counts up once per collider, so the 300 colliders get owners 1 to 300 and no two share one.
  uint64_t owner = 1;
  for (int i = 0; i < 40; ++i) {
    const bool zone = i % 4 == 3;
    ColliderDef d = Shape(ColliderShape::Box, {(i % 8) * 3.0f - 10.5f, 0, (i / 8) * 5.0f - 10.0f},
                          zone ? kFloor : kWall, owner++, zone);
    // These are half extents: a zone measures 2 x 0.4 x 2 in full and a wall 2 x 2 x 0.4.
    d.halfExtents = zone ? Vector3{1, 0.2f, 1} : Vector3{1, 1, 0.2f};
    w.CreateCollider(d);
  }
  for (int i = 0; i < 60; ++i) {
    BodyDef b;
    b.position = {(i % 10) * 2.0f - 9.0f, 0, (i / 10) * 3.0f - 9.0f};
    BodyId body = w.CreateBody(b);
    ColliderDef d = Shape(ColliderShape::Capsule, b.position, i == 0 ? kPlayer : kEnemy, owner++, false);
    d.radius = 0.35f;
    d.height = 1.4f;
    // Body and collider are both created at b.position, so they already line up when they are
    // joined.
    w.AttachCollider(body, w.CreateCollider(d));
    f->characters.push_back(body);
  }
  for (int i = 0; i < 200; ++i) {
    BodyDef b;
    b.kinematic = true;
    b.position = {(i % 20) - 10.0f, 0.5f, (i / 20) * 2.0f - 10.0f};
    b.velocity = {(i % 3) - 1.0f, 0, 1.0f};
    b.velocity = b.velocity.normalized() * 20.0f;
    BodyId body = w.CreateBody(b);
    ColliderDef d = Shape(ColliderShape::Sphere, b.position, kBullet, owner++, true);
    d.radius = 0.15f;
    w.AttachCollider(body, w.CreateCollider(d));
    f->bullets.push_back(body);
  }
  return f;
}

void BM_StepBusyFloor(benchmark::State& state) {
  auto f = BuildFloor();
  int frame = 0;
  size_t events = 0;
  for (auto _ : state) {
    // The game drives characters by velocity each step and recycles bullets.
    for (size_t i = 0; i < f->characters.size(); ++i) {
      // Frames 0 to 49 give even characters s = -4 and odd ones 4, and each further 50 frames
      // swaps them. The cast keeps the sum in int, as i is a size_t.
      const float s = ((frame / 50 + static_cast<int>(i)) % 2) ? 4.0f : -4.0f;
      f->world.SetLinearVelocity(f->characters[i], {s, 0, (i % 2) ? s : -s});
    }
    for (BodyId b : f->bullets) {
      // The pose is read before the step, so a bullet that crossed an edge in the last step is
      // moved back before this one simulates it.
      const Vector3 p = f->world.GetBodyPosition(b);
      if (p.z > 12) f->world.SetBodyPose(b, {p.x, p.y, -12}, {});
      if (p.x > 12 || p.x < -12) f->world.SetBodyPose(b, {0, p.y, p.z}, {});
    }
    f->world.Step(kDt);
    events += f->world.Events().size();
    ++frame;
  }
  state.counters["events/step"] =
      benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StepBusyFloor)->Unit(benchmark::kMicrosecond);

// The particles never advance: prev and cur are filled once, so every iteration asks the same
// question and the timings compare like with like.
void BM_CollideParticles300(benchmark::State& state) {
  auto f = BuildFloor();
  f->world.Step(kDt);
  std::vector<Vector3> prev(300), cur(300);
  for (int i = 0; i < 300; ++i) {
    // Thirty to a row and ten rows, x from -10 to 10.3 and z from -10 to 8, at y 0.5, which is
    // within the height of the walls.
    prev[i] = {(i % 30) * 0.7f - 10.0f, 0.5f, (i / 30) * 2.0f - 10.0f};
    cur[i] = prev[i] + Vector3{0.15f, 0, 0.3f};
  }
  std::vector<ParticleHit> hits;
  for (auto _ : state) {
    // Emptying the list each time makes the final counter the hits of one batch and not a running
    // total; clear also keeps the vector's capacity.
    hits.clear();
    // The mask takes in only the player and the walls, so enemies, zones and bullets are left out
    // of the query.
    f->world.CollideParticles(prev.data(), cur.data(), prev.size(), 0.05f, LayerBit(kPlayer) | LayerBit(kWall), hits);
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_CollideParticles300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
