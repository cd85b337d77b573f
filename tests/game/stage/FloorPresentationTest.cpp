// What a floor shows, as shipped: the goal closed and dark until the floor
// is cleared, then open, lit and pulsing, its gates swung; and the camera's
// sun shaft in the chapters whose row asks for it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "game/data/MasterDataManager.h"
#include "game/stage/GoalObject.h"
#include "game/stage/StageCameraController.h"
#include "tests/game/GameUiFixture.h"

namespace pomra {
namespace {

class FloorPresentation : public testing::GameUiTest {
 protected:
  bool WithSounds() const override { return false; }

  // The goal's model and gates come from the generated art.
  void SetUp() override {
    GameUiTest::SetUp();
    std::vector<std::string> roots = engine::Resources::Roots();
    if (const char* build = std::getenv("POMRA_BUILD")) roots.push_back(std::string(build) + "/generated");
    engine::Resources::SetRoots(roots);
  }

  template <class T>
  T* Build(const std::string& path) {
    auto tmpl = engine::Resources::Load<engine::Template>(path);
    EXPECT_TRUE(tmpl) << path;
    return tmpl ? tmpl->Instantiate<T>() : nullptr;
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Application::Frame();
  }
};

TEST_F(FloorPresentation, TheGoalOpensLitWithItsGatesSwungAndItsLightPulsing) {
  GoalObject* goal = Build<GoalObject>("Prefabs/Stage/GoalObject");
  ASSERT_TRUE(goal);
  ASSERT_TRUE(goal->_light.get() && goal->_effect.get() && goal->_fenceCollision.get() && goal->_navMeshObstacle.get());
  ASSERT_FALSE(goal->_gates.empty());
  const engine::Color authored = goal->_light->color;
  goal->Init();
  Frames(2);
  EXPECT_FLOAT_EQ(goal->LightColor().b, 0.0f);
  EXPECT_FALSE(goal->_effect->activeSelf());
  EXPECT_TRUE(goal->_fenceCollision->enabled());
  EXPECT_TRUE(goal->_navMeshObstacle->enabled());
  for (auto& gate : goal->_gates) EXPECT_TRUE(gate->GetCurrentAnimatorStateInfo().IsName("Closed"));

  goal->OpenGate();
  EXPECT_NEAR(goal->LightColor().b, authored.b * 0.5f, 1e-3f);
  EXPECT_FALSE(goal->_fenceCollision->enabled());
  EXPECT_FALSE(goal->_navMeshObstacle->enabled());
  EXPECT_TRUE(goal->_effect->activeInHierarchy());

  // The pillar breathes with the light: narrowest at the dim end.
  ASSERT_TRUE(goal->_pulse.get());
  engine::Transform* pulse = goal->_pulse->transform();
  EXPECT_NEAR(pulse->localScale().x, goal->_pulseScaleMin, 1e-3f);
  EXPECT_NEAR(pulse->localScale().y, 1.0f, 1e-3f);

  // One pulse up over _lightDuration, then back down: between half and full.
  const int pulseFrames = static_cast<int>(goal->_lightDuration * 30.0f + 0.5f);
  Frames(pulseFrames);
  EXPECT_NEAR(goal->LightColor().b, authored.b, 0.03f);
  EXPECT_NEAR(pulse->localScale().x, goal->_pulseScaleMax, 0.03f);
  EXPECT_NEAR(pulse->localScale().z, goal->_pulseScaleMax, 0.03f);
  EXPECT_NEAR(pulse->localScale().y, goal->_pulseScaleMax, 0.03f);
  Frames(pulseFrames);
  EXPECT_NEAR(goal->LightColor().b, authored.b * 0.5f, 0.03f);
  EXPECT_NEAR(pulse->localScale().x, goal->_pulseScaleMin, 0.03f);
  for (auto& gate : goal->_gates) EXPECT_TRUE(gate->GetCurrentAnimatorStateInfo().IsName("Open"));

  // Closed again (the floor starts over), the pillar keeps its authored size.
  goal->Init();
  Frames(pulseFrames / 2);
  EXPECT_NEAR(pulse->localScale().x, 1.0f, 1e-3f);
  EXPECT_NEAR(pulse->localScale().y, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(goal->LightColor().b, 0.0f);
  goal->OpenGate();
  EXPECT_NEAR(goal->LightColor().b, authored.b * 0.5f, 1e-3f);
}

struct ShaftCase {
  const char* name;
  int chapter;
  bool shown;
};

class SunShaft : public FloorPresentation, public ::testing::WithParamInterface<ShaftCase> {};

TEST_P(SunShaft, ShowsWhereTheChaptersRowAsks) {
  ASSERT_TRUE(MasterDataManager::Instance()->loaded());
  StageCameraController* camera = Build<StageCameraController>("Prefabs/Stage/StageCamera");
  ASSERT_TRUE(camera);
  ASSERT_TRUE(camera->_sunShaft.get());
  engine::GameObject* heroine = engine::World::Get().CreateGameObject("Heroine");
  camera->Initialize(GetParam().chapter, heroine->transform());
  EXPECT_EQ(camera->_sunShaft->activeInHierarchy(), GetParam().shown);
}

// The tutorial borrows the first chapter's look.
INSTANTIATE_TEST_SUITE_P(Chapters, SunShaft,
                         ::testing::Values(ShaftCase{"Tutorial", 0, true}, ShaftCase{"Meadow", 1, true},
                                           ShaftCase{"IceValley", 2, false}, ShaftCase{"ThunderCastle", 3, true}),
                         [](const ::testing::TestParamInfo<ShaftCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace pomra
