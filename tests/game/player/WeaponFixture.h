/*
 * Sets up an engine world in which weapon code can hit targets without a real stage or real
 * enemies. WeaponTest installs the systems, registers the components and makes its FakeStage the
 * provider behind PlayerStageQuery; a test then adds FakeEnemy objects, advances time with Steps
 * and reads the recorded hits. Game code sees the fakes as EnemyBase handles, which are the fakes'
 * own addresses under another type. Such a handle may be passed about and cast back, but never
 * dereferenced as an EnemyBase. The provider must be withdrawn before the fixture goes, as it is a
 * member of it.
 */
#pragma once
// A world with physics, the shipped templates, the generated models, the
// update loop and the heroine's bullet pools, plus a stage of the test's own:
// plain enemies with hit points at chosen places.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Time.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/render/ModelTemplates.h"
#include "game/frame/GameComponents.h"
#include "game/frame/GameDefine.h"
#include "game/frame/LayerCollisionMatrix.h"
#include "game/frame/UpdateManager.h"
#include "game/player/AttackerCards.h"
#include "game/player/PlayerStageQuery.h"

namespace pomra::testing {

// A target that records every hit it takes.
class FakeEnemy : public engine::Behaviour, public IHPHolder {
  ENGINE_COMPONENT(FakeEnemy)
 public:
  struct Hit {
    int32_t damage;
    std::vector<ElementType> elements;
    bool critical;
    // Kept as a plain pointer, so compare it while the attacker still exists; the record does not
    // keep the object alive.
    engine::GameObject* attacker;
  };
  // Not clamped at 0 and not tied to MaxHp, which stays 1000 whatever a test sets here.
  int32_t hp = 1000;
  bool boss = false;
  PlayerStageQuery::MoveStyle style = PlayerStageQuery::MoveStyle::Ground;
  std::vector<Hit> hits;

  int32_t CurrentHp() const override { return hp; }
  int32_t MaxHp() const override { return 1000; }
  int32_t DefaultMaxHp() const override { return 1000; }
  float HpBarHight() const override { return 0; }
  bool DispHpText() const override { return true; }
  bool HpBarFlexible() const override { return false; }
  engine::Transform* GetTransform() override { return transform(); }
  // Left as the game's enemies leave theirs: the handle is the fake itself.
  void Awake() override {
    // The cast goes down to FakeEnemy first and only then to the handle type. FakeEnemy has two
    // bases, so reinterpreting a base pointer directly could give another address than
    // FakeStage::Handle does, and the same enemy would no longer compare equal.
    AttackerCards::Leave(this, AttackerCards::Kind::Enemy, [](const engine::Behaviour* self) {
      return reinterpret_cast<EnemyBase*>(const_cast<FakeEnemy*>(static_cast<const FakeEnemy*>(self)));
    });
  }
  // Takes back the card left in Awake, so no card points at a destroyed fake.
  void OnDestroy() override { AttackerCards::Remove(this); }
  int32_t OnDamage(int32_t damage, ElementTypes elems, bool isCritical, engine::GameObject* attacker,
                   bool) override {
    // Every call is recorded, also on a fake already at or below 0, and the full damage is
    // returned: 1200 on a fresh fake leaves -200 and returns 1200.
    hits.push_back({damage, {elems.begin(), elems.end()}, isCritical, attacker});
    hp -= damage;
    return damage;
  }
};

// The tests' stage: its enemies stand in for the real ones (the pointers
// only travel through the query, never dereferenced as enemies).
class FakeStage : public PlayerStageQuery::Provider {
 public:
  // The same enemies in the same order as the handle list below. AddEnemy appends to both and
  // nothing here takes an entry out, so a test that changes one list by hand must change the other
  // too.
  std::vector<FakeEnemy*> fakes;
  std::vector<EnemyBase*> enemys;
  bool bossFloor = false;
  float bulletRate = 1.0f;
  int shakes = 0;
  engine::Transform* stage = nullptr;
  engine::Transform* player = nullptr;
  PlayerParams* params = nullptr;
  bool playing = true;

  static EnemyBase* Handle(FakeEnemy* e) { return reinterpret_cast<EnemyBase*>(e); }
  static FakeEnemy* Fake(EnemyBase* e) { return reinterpret_cast<FakeEnemy*>(e); }

  // Tag, layer and collider are what make the object an enemy to collision code; the fake
  // behaviour alone would not. The object belongs to the world, and the returned pointer is for
  // setting hit points, boss flag or style.
  FakeEnemy* AddEnemy(engine::Vector3 position, float radius = 0.5f) {
    engine::GameObject* go = engine::World::Get().CreateGameObject("Enemy");
    go->set_tag(Tags::ENEMY);
    go->set_layer(Layer::ENEMY);
    go->transform()->set_position(position);
    go->AddComponent<engine::SphereCollider>()->set_radius(radius);
    auto* e = go->AddComponent<FakeEnemy>();
    fakes.push_back(e);
    enemys.push_back(Handle(e));
    return e;
  }

  bool HasStage() const override { return true; }
  int Chapter() const override { return 1; }
  int Area() const override { return 1; }
  bool IsBossFloor() const override { return bossFloor; }
  engine::Transform* StageTransform() const override { return stage; }
  float EnemyBulletSpeedRate() const override { return bulletRate; }
  void SetEnemyBulletSpeedRate(float rate) override { bulletRate = rate; }
  // The flag adds 0 or 1, so only critical shakes are counted.
  void PlayShake(bool isCritical) override { shakes += isCritical; }
  std::span<EnemyBase* const> Enemys() const override { return enemys; }
  // Measures from the player, or from the origin while no player is set. Fakes without hit points,
  // inactive ones and those in the ignore list are passed over. The comparison is strict, so of
  // two equally near enemies the one added first wins; null means nobody is left.
  EnemyBase* FindNearestEnemy(std::span<EnemyBase* const> ignore) const override {
    EnemyBase* best = nullptr;
    float bestDistance = 0;
    engine::Vector3 from = player ? player->position() : engine::Vector3::zero();
    for (EnemyBase* e : enemys) {
      if (Fake(e)->hp <= 0 || !Fake(e)->gameObject()->activeInHierarchy()) continue;
      if (std::find(ignore.begin(), ignore.end(), e) != ignore.end()) continue;
      float d = (Fake(e)->transform()->position() - from).magnitude();
      if (!best || d < bestDistance) best = e, bestDistance = d;
    }
    return best;
  }
  // Null for an object without a FakeEnemy, such as a wall; the object itself must not be null.
  EnemyBase* EnemyOf(engine::GameObject* obj) const override {
    FakeEnemy* e = obj->GetComponent<FakeEnemy>();
    return e ? Handle(e) : nullptr;
  }
  // The handle has to be cast back to FakeEnemy first: the conversion to the second base may shift
  // the address, which a reinterpret_cast straight to IHPHolder would not do.
  IHPHolder* HpOf(EnemyBase* enemy) const override { return Fake(enemy); }
  bool IsBoss(EnemyBase* enemy) const override { return enemy && Fake(enemy)->boss; }
  PlayerStageQuery::MoveStyle MoveStyleOf(EnemyBase* enemy) const override { return Fake(enemy)->style; }
  engine::Transform* PlayerTransform() const override { return player; }
  PlayerParams* GetPlayerParams() const override { return params; }
  bool IsPlayerPlaying() const override { return playing; }
};

class WeaponTest : public ::testing::Test {
 protected:
  // The reset comes first so that nothing of the previous test's world survives into this one, and
  // the provider is set last, once the world it serves is ready.
  void SetUp() override {
    engine::Application::Reset();
    engine::InstallPhysicsSystem();
    engine::InstallAnimSystem();
    ApplyLayerCollisionMatrix();
    RegisterGameComponents();
    engine::ComponentTypes::Register<FakeEnemy>();
    engine::RegisterModelTemplates();
    const char* assets = std::getenv("POMRA_ASSETS");
    const char* build = std::getenv("POMRA_BUILD");
    // Without POMRA_ASSETS the path is relative to the working directory. The generated models are
    // found only when POMRA_BUILD is set.
    std::vector<std::string> roots{assets ? assets : "assets"};
    if (build) roots.push_back((std::filesystem::path(build) / "generated").string());
    engine::Resources::SetRoots(roots);
    // Cleared after the roots change, so nothing loaded under earlier roots is served again.
    engine::Resources::ClearCache();
    UpdateManager::Instance();
    PlayerStageQuery::SetProvider(&stage);
  }
  void TearDown() override {
    // The provider points into this fixture, so it is withdrawn before anything else is taken
    // down.
    PlayerStageQuery::SetProvider(nullptr);
    engine::Application::Reset();
    engine::Physics::ResetLayerCollisions();
    engine::Resources::ClearCache();
  }

  // Physics steps of the engine's fixed length.
  static void Steps(int n) {
    // Each frame is given exactly one fixed step of time, so n frames stand for n physics steps.
    for (int i = 0; i < n; ++i) engine::Application::Frame(engine::Time::fixedDeltaTime());
  }

  FakeStage stage;
};

}  // namespace pomra::testing
