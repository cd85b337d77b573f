// The blend from the normal pose to the clear pose: its timing, that a
// second request does not restart it, and that stopping it gives the normal
// pose back; read from where the camera root and camera actually stand.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/CameraComponent.h"
#include "game/stage/StageCameraController.h"
#include "tests/game/GameUiFixture.h"

namespace pomra {
namespace {

// What a case does to the blend midway: AskAgain repeats the same PlayCearAnim call, Stop calls
// StopClearAnim, and Nothing lets it run on.
enum class Then { Nothing, AskAgain, Stop };

struct BlendCase {
  const char* name;
  bool force;
  int framesBefore;  // frames after the request, before `then`
  Then then;
  // Frames run after `then` and before the final reading; with 0 the pose is read as framesBefore
  // left it.
  int framesAfter;
  float rate;  // 0 = the normal pose, 1 = the clear pose
};

class StageCameraBlend : public testing::GameUiTest, public ::testing::WithParamInterface<BlendCase> {
 protected:
  bool WithSounds() const override { return false; }

  void SetUp() override {
    GameUiTest::SetUp();
    _heroine = engine::World::Get().CreateGameObject("Heroine");
    _heroine->transform()->set_position({1, 0, 4});
    engine::GameObject* root = engine::World::Get().CreateGameObject("CameraRoot");
    engine::GameObject* cam = engine::World::Get().CreateGameObject("Main Camera");
    cam->transform()->SetParent(root->transform(), false);
    _camera = engine::World::Get().CreateGameObject("StageCamera")->AddComponent<StageCameraController>();
    _camera->_cameraRoot = root;
    _camera->_mainCamera = cam->AddComponent<engine::Camera>();
    // The clear pose differs from the normal one in distance, angle and pitch, so ShownRate can
    // check the blend in all three.
    _camera->_clearPlayerDistance = 10;
    _camera->_clearAngle = 45;
    _camera->_clearCameraRotateX = 50;
    _camera->_clearCameraDuration = 1;
    // A straight curve over a 1 s duration makes the rate equal the elapsed share of time, so an
    // expected rate is simply frames / 30.
    _camera->_clearAnimCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    _camera->Initialize(1, _heroine->transform());
    // The test reads the pose before it runs a frame of its own, so the camera gets one here to
    // settle.
    engine::Application::Frame();
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Application::Frame();
  }

  // The blend rate the camera shows, checked against its root and pitch.
  float ShownRate() const {
    const StageCameraController::Pose pose = _camera->CurrentPose();
    // Undoes the linear blend from 15 (normal) to 10 (clear): a distance of 12.5 gives 0.5, which
    // then requires an angle of 35 and a pitch of 41.25. The normal values 15, 25 and 32.5 are not
    // set in SetUp, so they must match what the controller uses after Initialize(1, ...).
    const float rate = (pose.distance - 15.0f) / (10.0f - 15.0f);
    EXPECT_NEAR(pose.angle, 25.0f + 20.0f * rate, 1e-3f);
    EXPECT_NEAR(pose.rotateX, 32.5f + 17.5f * rate, 1e-3f);
    const engine::Vector3 root = _camera->_cameraRoot->transform()->position();
    // The point is the heroine's position from SetUp; move her there and this must follow.
    const engine::Vector3 expected = StageCameraController::RootPosition({1, 0, 4}, pose.distance, pose.angle);
    EXPECT_NEAR(root.y, expected.y, 1e-3f);
    EXPECT_NEAR(root.z, expected.z, 1e-3f);
    EXPECT_NEAR(_camera->GetMainCamera()->transform()->localEulerAngles().x, pose.rotateX, 1e-2f);
    return rate;
  }

  engine::GameObject* _heroine = nullptr;
  StageCameraController* _camera = nullptr;
};

TEST_P(StageCameraBlend, ReachesThePoseItShould) {
  const BlendCase& c = GetParam();
  EXPECT_NEAR(ShownRate(), 0.0f, 1e-4f);
  _camera->PlayCearAnim(c.force);
  Frames(c.framesBefore);
  if (c.then == Then::AskAgain) _camera->PlayCearAnim(c.force);
  if (c.then == Then::Stop) _camera->StopClearAnim();
  Frames(c.framesAfter);
  // The tolerance is smaller than one frame's step (1/30, about 0.033), so a blend one frame early
  // or late fails midway. For the second request, 15 + 9 frames give 24 / 30 = 0.8, while a
  // restart would show only 9 / 30 = 0.3.
  EXPECT_NEAR(ShownRate(), c.rate, 0.02f);
}

// 30 frames make the 1 s blend.
INSTANTIATE_TEST_SUITE_P(Cases, StageCameraBlend,
                         ::testing::Values(BlendCase{"ForcedIsThereInTheNextFrame", true, 1, Then::Nothing, 0, 1.0f},
                                           BlendCase{"HalfWayAfterHalfTheDuration", false, 15, Then::Nothing, 0, 0.5f},
                                           BlendCase{"DoneAfterTheDuration", false, 30, Then::Nothing, 5, 1.0f},
                                           BlendCase{"ASecondRequestDoesNotRestart", false, 15, Then::AskAgain, 9,
                                                     0.8f},
                                           BlendCase{"StoppedIsNormalInTheNextFrame", false, 20, Then::Stop, 1, 0.0f}),
                         [](const ::testing::TestParamInfo<BlendCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace pomra
