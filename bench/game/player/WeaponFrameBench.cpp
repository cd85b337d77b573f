// One frame of the heroine's weapons at full strength: 50 bullets in flight
// (piercing, so they keep meeting targets), 8 orbs, 4 drones with their
// lasers and 2 shields against 40 targets, physics included. Counts the heap
// allocations of a steady frame (the goal is none).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "app/folders/ProgramFolders.h"
#include "bench/common/AllocationCounter.h"
#include "engine/anim/AnimComponents.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/render/ModelTemplates.h"
#include "game/data/MasterDataManager.h"
#include "game/frame/GameComponents.h"
#include "game/frame/GameDefine.h"
#include "game/frame/LayerCollisionMatrix.h"
#include "game/frame/UpdateManager.h"
#include "game/frame/Utils.h"
#include "game/player/PlayerBulletPool.h"
#include "game/player/PlayerParams.h"
#include "game/player/PlayerSkillObjects.h"
#include "game/player/PlayerStageQuery.h"

namespace {

using namespace pomra;
using engine::Vector3;

// The health figures are constants and OnDamage only adds to a tally, so no target ever dies and
// the load stays the same however long the run lasts. It returns the whole damage, as if every hit
// landed in full.
class Target : public engine::Behaviour, public IHPHolder {
  ENGINE_COMPONENT(Target)
 public:
  int32_t CurrentHp() const override { return 1'000'000'000; }
  int32_t MaxHp() const override { return 1'000'000'000; }
  int32_t DefaultMaxHp() const override { return 1'000'000'000; }
  float HpBarHight() const override { return 0; }
  bool DispHpText() const override { return false; }
  bool HpBarFlexible() const override { return false; }
  engine::Transform* GetTransform() override { return transform(); }
  int32_t OnDamage(int32_t damage, ElementTypes, bool, engine::GameObject*, bool) override {
    taken += damage;
    return damage;
  }
  long long taken = 0;
};

// A floor of 40 targets around the heroine; its enemy handles are the targets.
class BenchStage : public PlayerStageQuery::Provider {
 public:
  std::vector<EnemyBase*> enemys;
  engine::Transform* root = nullptr;
  engine::Transform* player = nullptr;
  PlayerParams* params = nullptr;
  // An EnemyBase handle on this stage is really the address of a Target, cast when the target is
  // made and in EnemyOf. Turn it back with T() before use; calling an EnemyBase member through it
  // would be undefined behaviour.
  static Target* T(EnemyBase* e) { return reinterpret_cast<Target*>(e); }

  bool HasStage() const override { return true; }
  int Chapter() const override { return 1; }
  int Area() const override { return 1; }
  bool IsBossFloor() const override { return false; }
  engine::Transform* StageTransform() const override { return root; }
  float EnemyBulletSpeedRate() const override { return 1; }
  void SetEnemyBulletSpeedRate(float) override {}
  void PlayShake(bool) override {}
  std::span<EnemyBase* const> Enemys() const override { return enemys; }
  // Scans every target and skips the ones in `ignore`. The result is null when all are ignored,
  // and on equal distances the earlier target wins.
  EnemyBase* FindNearestEnemy(std::span<EnemyBase* const> ignore) const override {
    EnemyBase* best = nullptr;
    float bestD = 0;
    for (EnemyBase* e : enemys) {
      if (std::find(ignore.begin(), ignore.end(), e) != ignore.end()) continue;
      float d = Utils::ApproxDistanceXZ(T(e)->transform()->position(), player->position());
      // bestD means nothing until a first candidate is held, hence the test of `best` before the
      // comparison.
      if (!best || d < bestD) best = e, bestD = d;
    }
    return best;
  }
  // An object without a Target gives a null handle. `obj` itself must not be null.
  EnemyBase* EnemyOf(engine::GameObject* obj) const override {
    Target* t = obj->GetComponent<Target>();
    return reinterpret_cast<EnemyBase*>(t);
  }
  // T() has to come first: IHPHolder is the second base of Target, so the compiler may need to
  // shift the pointer, which a direct cast from the handle would not do.
  IHPHolder* HpOf(EnemyBase* e) const override { return T(e); }
  bool IsBoss(EnemyBase*) const override { return false; }
  PlayerStageQuery::MoveStyle MoveStyleOf(EnemyBase*) const override { return PlayerStageQuery::MoveStyle::Ground; }
  engine::Transform* PlayerTransform() const override { return player; }
  PlayerParams* GetPlayerParams() const override { return params; }
  bool IsPlayerPlaying() const override { return true; }
};

struct WeaponScene {
  BenchStage stage;
  std::unique_ptr<PlayerParams> params;
  PlayerSkillObjects objects;
  engine::Transform* emitter = nullptr;
  std::array<ElementType, 4> elems{ElementType::Fire, ElementType::Ice, ElementType::None, ElementType::None};
  int fired = 0;
  // Stays false when the constructor leaves early or the drones are not all there; check it before
  // calling Frame.
  bool ok = false;

  WeaponScene() {
    engine::Log::SetConsole(false);
    engine::Application::Reset();
    engine::InstallPhysicsSystem();
    engine::InstallAnimSystem();
    ApplyLayerCollisionMatrix();
    RegisterGameComponents();
    engine::ComponentTypes::Register<Target>();
    engine::RegisterModelTemplates();
    engine::Resources::SetRoots({pomra::app::FindAssets(), pomra::app::FindGenerated()});
    engine::Resources::ClearCache();
    UpdateManager::Instance();
    auto* data = MasterDataManager::Instance();
    // Leaving here keeps `ok` false, with no stage objects made and no provider set.
    if (!data || !data->loaded()) return;
    stage.root = engine::World::Get().CreateGameObject("StageController")->transform();
    stage.player = engine::World::Get().CreateGameObject("Player")->transform();
    emitter = stage.player;
    SaveUserData user;
    params = std::make_unique<PlayerParams>(*data, user);
    stage.params = params.get();
    // The provider is a raw pointer to a member of this scene, so the destructor has to take it
    // back.
    PlayerStageQuery::SetProvider(&stage);
    for (int i = 0; i < 40; ++i) {
      engine::GameObject* go = engine::World::Get().CreateGameObject("Enemy");
      go->set_tag(Tags::ENEMY);
      go->set_layer(Layer::ENEMY);
      // 40 steps of 0.157 radians make 6.28, one full turn, while the radius cycles through 3,
      // 4.5, 6, 7.5 and 9. Target 7, for example, has angle 1.099 and radius 6, which puts it near
      // (5.3, 0.5, 2.7).
      float a = static_cast<float>(i) * 0.157f;
      float r = 3.0f + static_cast<float>(i % 5) * 1.5f;
      go->transform()->set_position({r * std::sin(a), 0.5f, r * std::cos(a)});
      go->AddComponent<engine::SphereCollider>()->set_radius(0.5f);
      stage.enemys.push_back(reinterpret_cast<EnemyBase*>(go->AddComponent<Target>()));
    }
    objects.Initialize(params.get(), stage.root);
    for (SkillType s :
         {SkillType::CircleFire, SkillType::CircleIce, SkillType::CircleThunder, SkillType::CircleAir,
          SkillType::SubFire, SkillType::SubIce, SkillType::SubThunder, SkillType::SubAir, SkillType::Shield})
      params->AddSkillLevel(s, 1);
    // Applied once after all nine skills have gained their level, so the objects are set up from
    // the complete set. The drone count below relies on it.
    objects.ApplySkillLevel();
    ok = objects.CurrentFunnels().size() == 4;
  }
  ~WeaponScene() {
    // Cleared before the members are destroyed, so the query is not left pointing at a dead stage.
    PlayerStageQuery::SetProvider(nullptr);
    engine::Application::Reset();
  }

  // Keeps 50 bullets in the air: every one that ended is fired again.
  void Refill() {
    // Pops until the pool returns null, so the pool's size, not a number here, sets how many
    // bullets fly.
    while (PlayerBullet* b = PlayerBulletPool::Pop()) {
      b->SetBulletType(Bullet::BulletType::Normal);
      // The post-increment makes the yaw below use the next count: the tenth shot takes direction
      // 9 % 6 = 3 and yaw 10 * 37 % 360 = 10 degrees. As 37 and 360 share no factor, 360 shots in
      // a row face every whole degree once.
      auto dir = static_cast<Bullet::Direction>(fired++ % 6);
      b->SetParam(100, dir, ElementTypes(elems), 1, 1, false, false, true, nullptr, nullptr);
      // The emitter is the player's own transform, so this turns the heroine too. It must come
      // before Fire, which is handed that transform.
      emitter->set_eulerAngles({0, static_cast<float>((fired * 37) % 360), 0});
      b->Fire(emitter);
    }
  }

  // The skill objects are stepped by hand after the engine's frame, so they get that frame's delta
  // time and the player's position at its end.
  void Frame() {
    Refill();
    engine::Application::Frame();
    objects.OnUpdate(engine::Time::deltaTime());
    objects.FollowPlayer(stage.player->position());
  }
};

void BM_WeaponFrame50Bullets4Drones8Orbs40Targets(benchmark::State& state) {
  WeaponScene scene;
  if (!scene.ok) {
    state.SkipWithError("the weapon templates or master tables could not be loaded");
    return;
  }
  for (int i = 0; i < 120; ++i) scene.Frame();  // warm up: every list at its working size
  // Read after the warm-up, so growth of lists and pools in those 120 frames is not counted.
  const int64_t before = pomra::bench::Allocations();
  long frames = 0;
  for (auto _ : state) {
    scene.Frame();
    ++frames;
  }
  // An average over the measured frames, refills included: 50 allocations in 200 frames show as
  // 0.25, so a rare one is still visible.
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(pomra::bench::Allocations() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_WeaponFrame50Bullets4Drones8Orbs40Targets)->Unit(benchmark::kMicrosecond);

}  // namespace
