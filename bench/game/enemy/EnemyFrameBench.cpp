// One frame of a crowded floor: 40 enemies of the first families going
// through their cycles around the heroine (chasing, striking, leaping,
// rushing, taking hits with elements) and 100 enemy bullets in flight,
// physics and animation included, no drawing. Counts the heap allocations
// of a steady frame (the goal is none).

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/folders/ProgramFolders.h"
#include "bench/common/AllocationCounter.h"
#include "engine/anim/AnimComponents.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/render/ModelTemplates.h"
#include "game/enemy/EnemyBase.h"
#include "game/enemy/EnemyBullet.h"
#include "game/enemy/EnemyBulletPool.h"
#include "game/frame/GameComponents.h"
#include "game/frame/GameDefine.h"
#include "game/frame/LayerCollisionMatrix.h"
#include "game/frame/PomraRandom.h"
#include "game/frame/UpdateManager.h"
#include "game/player/PlayerController.h"
#include "game/ui/hud/HPBar.h"

namespace {

using namespace pomra;
using engine::Vector3;

constexpr std::array<const char*, 11> kKinds = {"EnemySoldier", "EnemyHorror",   "EnemyCreep",      "EnemyCreep2",
                                                "EnemyGaroo",   "EnemyGaroo2",   "EnemyLongTail",   "EnemyLongTail2",
                                                "EnemyPirania", "EnemyPirania2", "EnemySoldierBoss"};

struct EnemyScene {
  std::vector<EnemyBase*> enemies;
  engine::Transform* muzzle = nullptr;
  std::array<ElementType, 2> elems{ElementType::Fire, ElementType::Ice};
  int fired = 0;
  int frame = 0;
  bool ok = false;

  EnemyScene() {
    engine::Log::SetConsole(false);
    engine::Application::Reset();
    engine::InstallPhysicsSystem();
    engine::InstallAnimSystem();
    ApplyLayerCollisionMatrix();
    RegisterGameComponents();
    engine::RegisterModelTemplates();
    engine::Resources::SetRoots({pomra::app::FindAssets(), pomra::app::FindGenerated()});
    engine::Resources::ClearCache();
    PomraRandom::Initialize(1, 0);
    UpdateManager::Instance();
    if (!EnemyBulletPool::Instance()) return;
    engine::GameObject* hero = engine::World::Get().CreateGameObject("Player");
    hero->set_tag(Tags::PLAYER);
    hero->set_layer(Layer::PLAYER);
    hero->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    hero->AddComponent<engine::CapsuleCollider>()->set_center({0, 0.9f, 0});
    auto* player = hero->AddComponent<PlayerController>();
    muzzle = engine::World::Get().CreateGameObject("Muzzle")->transform();
    muzzle->set_position({0, 0.6f, 12});
    for (int i = 0; i < 40; ++i) {
      auto tmpl = engine::Resources::Load<engine::Template>(std::string("Prefabs/Enemy/") + kKinds[i % kKinds.size()]);
      if (!tmpl) return;
      const float a = static_cast<float>(i) * 0.157f;
      const float r = 2.0f + static_cast<float>(i % 6) * 1.2f;
      engine::GameObject* go =
          tmpl->Instantiate(Vector3(r * std::sin(a), 0, r * std::cos(a)), engine::Quaternion::identity());
      auto* e = go ? go->GetComponent<EnemyBase>() : nullptr;
      if (!e) return;
      e->MAX_HP = 1'000'000'000;
      auto* bar = engine::World::Get().CreateGameObject("HPBar")->AddComponent<HPBar>();
      e->OnCreate(player, bar);
      enemies.push_back(e);
    }
    ok = true;
  }
  ~EnemyScene() { engine::Application::Reset(); }

  // Keeps the pool's 100 bullets in the air, fanned out across the floor.
  void Refill() {
    EnemyBase* owner = enemies[static_cast<size_t>(frame) % enemies.size()];
    while (EnemyBullet* b = owner->FireBullet()) {
      b->SetParam(50, Bullet::Direction::Forward, std::nullopt, 0, 0, false, false, false, nullptr, nullptr);
      b->SetSpeed(4);
      b->SetAliveTimer(2.5f);
      const float a = static_cast<float>((fired++ * 37) % 360) * engine::Mathf::Deg2Rad;
      b->Fire(muzzle, Vector3(std::sin(a), 0, std::cos(a)));
    }
  }

  // A few hits a frame as the heroine's bullets land. Every other frame one
  // of them carries elements, reaching each enemy in turn some 2.7 s apart:
  // longer than a burn lasts, so burns end and start again all run long.
  void Hits() {
    for (int i = 0; i < 4; ++i) {
      EnemyBase* e = enemies[static_cast<size_t>(frame * 4 + i) % enemies.size()];
      e->OnDamage(12, ElementTypes(), i == 1, nullptr, true);
    }
    if (frame % 2 == 0)
      enemies[static_cast<size_t>(frame / 2) % enemies.size()]->OnDamage(12, ElementTypes(elems), false, nullptr, true);
  }

  void Frame() {
    Refill();
    Hits();
    engine::Application::Frame();
    ++frame;
  }
};

void BM_EnemyFrame40Enemies100Bullets(benchmark::State& state) {
  EnemyScene scene;
  if (!scene.ok) {
    state.SkipWithError("the enemy templates or generated models could not be loaded");
    return;
  }
  for (int i = 0; i < 300; ++i) scene.Frame();  // warm up: every list at its working size
  const int64_t before = pomra::bench::Allocations();
  long frames = 0;
  for (auto _ : state) {
    scene.Frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(pomra::bench::Allocations() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_EnemyFrame40Enemies100Bullets)->Unit(benchmark::kMicrosecond);

}  // namespace
