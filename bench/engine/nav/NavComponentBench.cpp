// One game frame of 50 enemies, as NavMeshAgent components, re-targeting a heroine who
// walks a circle: Update sets destinations, the fixed steps steer, transforms are written.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavSystem.h"

using namespace engine;

namespace {

// Times whole calls to Application::Frame on a scene made of components. Walker moves its own
// transform, and each Chaser hands that transform's position to its NavMeshAgent as the new
// destination, so the heroine's transform is the only state the two behaviours share. The
// benchmark lays out the sources and agents, runs some untimed frames, then times the rest.
// Application::Reset brackets the run, and the nav system has to be installed after the first one.
class Chaser final : public Behaviour {
  ENGINE_COMPONENT(Chaser)

 public:
  // Both pointers must be set before the first Update, which dereferences them directly. The
  // benchmark fills them while it builds each enemy, before any frame runs.
  NavMeshAgent* agent = nullptr;
  const Transform* target = nullptr;
  void Update() override { agent->SetDestination(target->position()); }
};

class Walker final : public Behaviour {
  ENGINE_COMPONENT(Walker)

 public:
  float angle = 0;  // radians
  void Update() override {
    // The angle grows per Update and not by elapsed time, so the path is the same at any frame
    // rate: a lap takes about 126 frames, and each frame moves her about 0.125 units.
    angle += 0.05f;
    // The circle is centred on z 3 with radius 2.5, so z stays between 0.5 and 5.5, on the far
    // side of the dividing wall at z 0 from where the enemies start.
    transform()->set_position({2.5f * std::cos(angle), 0, 3 + 2.5f * std::sin(angle)});
  }
};

void Source(const char* role, Vector3 position, Vector3 size) {
  GameObject* go = World::Get().CreateGameObject(role);
  go->transform()->set_position(position);
  auto* s = go->AddComponent<NavMeshSource>();
  s->role = role;
  s->size = size;
}

// Google Benchmark may call this function several times while it settles on an iteration count, so
// each call builds its scene from scratch.
void BM_Frame50AgentComponentsChasing(benchmark::State& state) {
  Application::Reset();
  InstallNavSystem();
  // The slab is centred at y -0.1 and is 0.2 thick, which puts its top at y 0, where the agents
  // are placed.
  Source("walkable", {0, -0.1f, 0}, {11, 0.2f, 18});
  Source("obstacle", {5.25f, 1, 0}, {0.5f, 2, 18});
  Source("obstacle", {-5.25f, 1, 0}, {0.5f, 2, 18});
  Source("obstacle", {0, 1, 8.75f}, {11, 2, 0.5f});
  Source("obstacle", {0, 1, -8.75f}, {11, 2, 0.5f});
  // The two dividers span x -5.5 to -1 and 1 to 5.5, leaving a gap 2 units wide that the enemies
  // have to funnel through.
  Source("obstacle", {-3.25f, 1, 0}, {4.5f, 2, 0.5f});
  Source("obstacle", {3.25f, 1, 0}, {4.5f, 2, 0.5f});
  GameObject* heroine = World::Get().CreateGameObject("Heroine");
  heroine->AddComponent<Walker>();
  for (int i = 0; i < 50; ++i) {
    GameObject* go = World::Get().CreateGameObject("Enemy");
    // Eleven to a row, 0.9 apart: x runs from -4.5 to 4.5 and z from -8 to -4.4, so the whole
    // crowd starts south of the divider.
    go->transform()->set_position(
        {-4.5f + 0.9f * static_cast<float>(i % 11), 0, -8 + 0.9f * static_cast<float>(i / 11)});
    auto* chaser = go->AddComponent<Chaser>();
    chaser->agent = go->AddComponent<NavMeshAgent>();
    chaser->target = heroine->transform();
  }
  for (int i = 0; i < 30; ++i) Application::Frame();  // mesh built, agents under way
  for (auto _ : state) Application::Frame();
  state.counters["agents"] = NavSystem::Get()->world().agentCount();
  Application::Reset();
}
BENCHMARK(BM_Frame50AgentComponentsChasing)->Unit(benchmark::kMicrosecond);

}  // namespace
