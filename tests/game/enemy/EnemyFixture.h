#pragma once
// A world with physics, the update loop, the shipped templates and the
// generated models, a stand-in heroine that records what hurts her, and
// enemies built from their own templates and set up as the stage does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeColliders.h"
#include "engine/render/ModelTemplates.h"
#include "game/enemy/EnemyBase.h"
#include "game/frame/GameComponents.h"
#include "game/frame/GameDefine.h"
#include "game/frame/LayerCollisionMatrix.h"
#include "game/frame/PomraRandom.h"
#include "game/frame/UpdateManager.h"
#include "game/player/PlayerController.h"
#include "game/ui/hud/HPBar.h"

namespace pomra::testing {

// The heroine as the enemies see her: a body tagged "Player" that keeps
// every hit it is dealt.
class SpyPlayer : public PlayerController {
  ENGINE_COMPONENT(SpyPlayer)
 public:
  struct Hit {
    int32_t damage;
    std::vector<ElementType> elements;
    engine::GameObject* attacker;
    float time;
  };
  std::vector<Hit> hits;
  int32_t OnDamage(int32_t damage, ElementTypes elems, bool, engine::GameObject* attacker, bool) override {
    hits.push_back({damage, {elems.begin(), elems.end()}, attacker, static_cast<float>(engine::Time::time())});
    return damage;
  }
};

class EnemyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::Reset();
    engine::InstallPhysicsSystem();
    engine::InstallAnimSystem();
    ApplyLayerCollisionMatrix();
    RegisterGameComponents();
    engine::ComponentTypes::Register<SpyPlayer>();
    engine::RegisterModelTemplates();
    const char* assets = std::getenv("POMRA_ASSETS");
    const char* build = std::getenv("POMRA_BUILD");
    std::vector<std::string> roots{assets ? assets : "assets"};
    if (build) roots.push_back((std::filesystem::path(build) / "generated").string());
    engine::Resources::SetRoots(roots);
    engine::Resources::ClearCache();
    UpdateManager::Instance();
    PomraRandom::Initialize(7, 0);
  }
  void TearDown() override {
    engine::Application::Reset();
    engine::Physics::ResetLayerCollisions();
    engine::Resources::ClearCache();
    PomraRandom::ResetGlobal();
  }

  SpyPlayer* MakePlayer(engine::Vector3 position) {
    engine::GameObject* go = engine::World::Get().CreateGameObject("Player");
    go->set_tag(Tags::PLAYER);
    go->set_layer(Layer::PLAYER);
    go->transform()->set_position(position);
    go->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->set_center({0, 0.9f, 0});
    _player = go->AddComponent<SpyPlayer>();
    return _player;
  }

  // An enemy from its template, set up with the heroine and a bar.
  template <class T>
  T* MakeEnemy(const std::string& kind, engine::Vector3 position) {
    auto tmpl = engine::Resources::Load<engine::Template>("Prefabs/Enemy/" + kind);
    EXPECT_TRUE(tmpl) << kind;
    if (!tmpl) return nullptr;
    engine::GameObject* go = tmpl->Instantiate(position, engine::Quaternion::identity());
    T* enemy = go ? go->GetComponent<T>() : nullptr;
    EXPECT_TRUE(enemy) << kind;
    if (enemy) enemy->OnCreate(_player, MakeBar());
    return enemy;
  }

  // A bare enemy with the base's behaviour alone.
  EnemyBase* MakeBaseEnemy(engine::Vector3 position, int hitStopDamage = 30) {
    engine::GameObject* go = engine::World::Get().CreateGameObject("Enemy");
    go->set_tag(Tags::ENEMY);
    go->transform()->set_position(position);
    go->AddComponent<engine::Rigidbody>();
    go->AddComponent<engine::CapsuleCollider>();
    auto* enemy = go->AddComponent<EnemyBase>();
    enemy->HIT_STOP_DAMAGE = hitStopDamage;
    enemy->MAX_HP = 200;
    enemy->OnCreate(_player, MakeBar());
    return enemy;
  }

  HPBar* MakeBar() { return engine::World::Get().CreateGameObject("HPBar")->AddComponent<HPBar>(); }

  static engine::GameObject* Child(engine::Component* c, const std::string& name) {
    for (engine::Transform* t : c->transform()->children())
      if (t->gameObject()->name() == name) return t->gameObject();
    return nullptr;
  }

  // Frames of the simulated clock (1/30 s each, with their physics steps).
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Application::Frame();
  }
  static void Seconds(float s) { Frames(static_cast<int>(s * 30.0f + 0.5f)); }

  SpyPlayer* _player = nullptr;
};

}  // namespace pomra::testing
