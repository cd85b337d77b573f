// One frame of the heroine at war: she stands among 40 enemies and fires
// full volleys (forward, side, diagonal and back shots) so that her 50
// pooled bullets are always in flight, hitting, and coming back.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "app/folders/ProgramFolders.h"
#include "bench/common/AllocationCounter.h"
#include "engine/anim/AnimComponents.h"
#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/nav/NavComponents.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/ShapeColliders.h"
#include "game/data/SaveDataManager.h"
#include "game/frame/GameComponents.h"
#include "game/frame/GameDefine.h"
#include "game/frame/LayerCollisionMatrix.h"
#include "game/frame/PomraRandom.h"
#include "game/frame/UpdateManager.h"
#include "game/frame/Utils.h"
#include "game/player/PlayerBulletPool.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStageQuery.h"

namespace {

using namespace pomra;

// An enemy that never dies: every hit is taken and forgotten.
class Target : public IHPHolder {
 public:
  // A trigger collider reports overlaps without pushing bodies away. The tag and layer mark the
  // object as an enemy.
  explicit Target(engine::Vector3 at) {
    _obj = engine::World::Get().CreateGameObject("Target");
    _obj->set_tag(Tags::ENEMY);
    _obj->set_layer(Layer::ENEMY);
    _obj->transform()->set_position(at);
    auto* c = _obj->AddComponent<engine::SphereCollider>();
    c->set_radius(0.5f);
    c->set_isTrigger(true);
  }
  // Constant, since OnDamage takes nothing off.
  int32_t CurrentHp() const override { return 1000000; }
  int32_t MaxHp() const override { return 1000000; }
  int32_t DefaultMaxHp() const override { return 1000000; }
  float HpBarHight() const override { return 100; }
  bool DispHpText() const override { return false; }
  bool HpBarFlexible() const override { return false; }
  engine::Transform* GetTransform() override { return _obj->transform(); }
  // Reports the full damage as dealt and adds to `hits`, which the benchmark sums at the end.
  int32_t OnDamage(int32_t damage, ElementTypes, bool, engine::GameObject*, bool) override {
    hits += 1;
    return damage;
  }
  engine::GameObject* obj() const { return _obj; }
  // The result is an identity, not a real EnemyBase: it may be compared, or turned back by HpOf,
  // but no EnemyBase member may be used through it.
  EnemyBase* handle() { return reinterpret_cast<EnemyBase*>(this); }
  long hits = 0;

 private:
  engine::GameObject* _obj;
};

// Answers the player code's questions about the stage with fixed values and a list of targets.
// `targets` owns them; `handles` holds the same ones in the same order, in the form the interface
// asks for. Both are filled before the first frame runs.
class Battlefield : public PlayerStageQuery::Provider {
 public:
  bool HasStage() const override { return true; }
  int Chapter() const override { return 1; }
  int Area() const override { return 1; }
  bool IsBossFloor() const override { return false; }
  engine::Transform* StageTransform() const override { return nullptr; }
  float EnemyBulletSpeedRate() const override { return 1; }
  void SetEnemyBulletSpeedRate(float) override {}
  void PlayShake(bool) override {}
  // A view into `handles`, which is invalid once that vector grows.
  std::span<EnemyBase* const> Enemys() const override { return handles; }
  // Scans all targets, leaving out those in `ignore`, and keeps the one closest to the player on
  // the ground plane. On a tie the earlier target stays. Returns null when each target is ignored
  // or `player` is not set yet.
  EnemyBase* FindNearestEnemy(std::span<EnemyBase* const> ignore) const override {
    Target* best = nullptr;
    float bestD = 0;
    for (const auto& t : targets) {
      bool skip = false;
      for (EnemyBase* e : ignore) skip |= e == t->handle();
      if (skip || !player) continue;
      const float d = Utils::ApproxDistanceXZ(t->obj()->transform()->position(), player->position());
      if (!best || d < bestD) best = t.get(), bestD = d;
    }
    return best ? best->handle() : nullptr;
  }
  // Matches by object identity; an object that belongs to no target, such as a wall, gives null.
  EnemyBase* EnemyOf(engine::GameObject* obj) const override {
    for (const auto& t : targets)
      if (t->obj() == obj) return t->handle();
    return nullptr;
  }
  // Undoes handle(): the pointer has to become a Target again before it can convert to its
  // IHPHolder base. Only pointers made by handle() may come in here.
  IHPHolder* HpOf(EnemyBase* e) const override { return reinterpret_cast<Target*>(e); }
  bool IsBoss(EnemyBase*) const override { return false; }
  PlayerStageQuery::MoveStyle MoveStyleOf(EnemyBase*) const override { return PlayerStageQuery::MoveStyle::Ground; }
  engine::Transform* PlayerTransform() const override { return player; }
  PlayerParams* GetPlayerParams() const override { return nullptr; }
  bool IsPlayerPlaying() const override { return true; }

  engine::Transform* player = nullptr;
  std::vector<std::unique_ptr<Target>> targets;
  std::vector<EnemyBase*> handles;
};

void BM_HeroineFrame50Bullets40Targets(benchmark::State& state) {
  engine::Application::Reset();
  engine::Resources::SetRoots({app::FindAssets(), app::FindGenerated()});
  engine::Resources::ClearCache();
  engine::InstallAnimSystem();
  engine::InstallPhysicsSystem();
  engine::InstallNavSystem();
  ApplyLayerCollisionMatrix();
  RegisterGameComponents();
  engine::Preferences::Open((std::filesystem::temp_directory_path() / "pomra_bench_heroine").string());
  // Fixed arguments, so that runs start from the same random state.
  PomraRandom::Initialize(7, 0);
  UpdateManager::Instance();
  // Talents in the saved data could change the heroine being measured, so the list is emptied
  // before she is created.
  SaveDataManager::Data().User.GetTalentTypeList.clear();

  Battlefield field;
  PlayerStageQuery::SetProvider(&field);
  engine::World::Get().CreateGameObject("Pool")->AddComponent<PlayerBulletPool>();
  auto tmpl = engine::Resources::Load<engine::Template>("Prefabs/Player/Player");
  PlayerController* player = tmpl ? tmpl->Instantiate<PlayerController>() : nullptr;
  if (!player) {
    state.SkipWithError("no heroine template");
    return;
  }
  player->Initialize();
  // Eleven GetSkill calls; a skill listed twice is taken twice.
  for (SkillType s : {SkillType::PlusForward, SkillType::PlusForward, SkillType::PlusSide, SkillType::PlusSide,
                      SkillType::PlusDiagonal, SkillType::PlusDiagonal, SkillType::PlusBack, SkillType::MultiShot,
                      SkillType::MultiShot, SkillType::BulletFire, SkillType::BounceWall})
    player->GetSkill(s);
  player->ChangeState(PlayerController::State::Playing);
  // Until this is set FindNearestEnemy finds nobody, so it has to come before the first frame.
  field.player = player->transform();
  // Two rings of 20 round her, 4 and 7 units out.
  for (int i = 0; i < 40; ++i) {
    // Steps of 18 degrees, twenty to a full circle. Targets i and i + 20 share an angle: 5 stands
    // at about (0, 0.6, 4) and 25 right behind it at (0, 0.6, 7).
    const float a = static_cast<float>(i % 20) * 0.314159f;
    const float r = i < 20 ? 4.0f : 7.0f;
    field.targets.push_back(std::make_unique<Target>(engine::Vector3{r * std::cos(a), 0.6f, r * std::sin(a)}));
    // The handle stays valid as `targets` grows, because growth moves the unique_ptrs and not the
    // Target objects.
    field.handles.push_back(field.targets.back()->handle());
  }

  for (int i = 0; i < 120; ++i) engine::Application::Frame();  // every vector at its working size

  const int64_t before = pomra::bench::Allocations();
  long frames = 0;
  for (auto _ : state) {
    engine::Application::Frame();
    ++frames;
  }
  // The targets count from their creation, so this total also includes hits from the warm-up
  // frames.
  long hits = 0;
  for (const auto& t : field.targets) hits += t->hits;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(pomra::bench::Allocations() - before) / static_cast<double>(frames));
  state.counters["volleys"] = static_cast<double>(player->VolleyCount());
  state.counters["hits"] = static_cast<double>(hits);
  // `field` is a local, so the provider is withdrawn before it goes out of scope.
  PlayerStageQuery::SetProvider(nullptr);
  engine::Application::Reset();
  // Undoes the game's layer matrix, so that a later benchmark in the same process does not inherit
  // it.
  engine::Physics::ResetLayerCollisions();
}
BENCHMARK(BM_HeroineFrame50Bullets40Targets)->Unit(benchmark::kMicrosecond);

}  // namespace
