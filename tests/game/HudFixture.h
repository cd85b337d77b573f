/*
 * HudTest adds the stage screen to GameUiTest's set-up and leaves it in _ui, with the camera in
 * _camera. NewHolder puts a TestHolder into the world, whose public fields are the answers it
 * gives through IHPHolder, so a test changes what a bar reads by writing a field. The fixture
 * keeps raw pointers only and deletes none of these objects itself.
 */
#pragma once
// The stage screen from its shipped template, a camera looking down +z from
// the origin and holders of hit points to hang bars on.

#include <memory>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/CameraComponent.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/UpdateManager.h"
#include "game/ui/hud/HPBar.h"
#include "game/ui/hud/StageUI.h"
#include "tests/game/GameUiFixture.h"

namespace pomra::testing {

class TestHolder : public engine::Behaviour, public IHPHolder {
  ENGINE_COMPONENT(TestHolder)
 public:
  int hp = 100, maxHp = 100, defaultMaxHp = 100;
  float barHeight = 150;
  bool dispText = true, flexible = false;
  int32_t CurrentHp() const override { return hp; }
  int32_t MaxHp() const override { return maxHp; }
  int32_t DefaultMaxHp() const override { return defaultMaxHp; }
  float HpBarHight() const override { return barHeight; }
  bool DispHpText() const override { return dispText; }
  bool HpBarFlexible() const override { return flexible; }
  engine::Transform* GetTransform() override { return transform(); }
  // Takes damage straight off hp with no lower bound: 150 on 100 leaves -50.
  int32_t OnDamage(int32_t damage, ElementTypes, bool, engine::GameObject*, bool) override {
    hp -= damage;
    return damage;
  }
};

class HudTest : public GameUiTest {
 protected:
  void SetUp() override {
    // The base goes first: it registers the component types and sets the resource roots that
    // loading the template needs.
    GameUiTest::SetUp();
    engine::Screen::SetDeviceSize(1080, 1920);
    UpdateManager::Instance();  // the stage's update registry, which dialogs pause
    auto tmpl = ResourceManager::Load<engine::Template>("Prefabs/UI/StageUI");
    // A failed ASSERT returns from this function only: a derived SetUp carries on, though gtest
    // then skips the test body.
    ASSERT_TRUE(tmpl);
    _ui = tmpl->Instantiate<StageUI>();
    ASSERT_NE(_ui, nullptr);
    engine::GameObject* cam = engine::World::Get().CreateGameObject("Main Camera");
    _camera = cam->AddComponent<engine::Camera>();
  }
  void TearDown() override {
    engine::Screen::SetDeviceSize(1080, 1920);
    GameUiTest::TearDown();
  }

  TestHolder* NewHolder(engine::Vector3 at, int hp = 100, int maxHp = 100) {
    engine::GameObject* go = engine::World::Get().CreateGameObject("Holder");
    go->transform()->set_position(at);
    auto* h = go->AddComponent<TestHolder>();
    h->hp = hp;
    h->maxHp = maxHp;
    h->defaultMaxHp = maxHp;
    return h;
  }

  StageUI* _ui = nullptr;
  engine::Camera* _camera = nullptr;
};

}  // namespace pomra::testing
