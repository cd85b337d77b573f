/*
 * Checks that a screen built on UIMonoSingleton gives up the camera in its own hierarchy when
 * InitCanvasTargetCamera runs, while a camera elsewhere in the world stays enabled. It also checks
 * that the screen registers as its type's instance and that DontDestroy() is false.
 */
#include "game/frame/UIMonoSingleton.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/CameraComponent.h"
#include "game/ui/kit/CommonUI.h"
#include "tests/game/GameUiFixture.h"

namespace pomra {
namespace {

class ScreenUI : public UIMonoSingleton<ScreenUI> {
  ENGINE_COMPONENT(ScreenUI)
};

class UIMonoSingletonTest : public testing::GameUiTest {};

TEST_F(UIMonoSingletonTest, TheScreensOwnCameraIsSwitchedOffForTheSharedOne) {
  engine::World& w = engine::World::Get();
  engine::GameObject* root = w.CreateGameObject("ScreenUI");
  engine::GameObject* cameraObject = w.CreateGameObject("Camera", root->transform());
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // Created without a parent, so this camera lies outside the screen's hierarchy; that is what
  // sets it apart from the one that gets disabled.
  engine::GameObject* elsewhere = w.CreateGameObject("MainCamera");
  auto* mainCamera = elsewhere->AddComponent<engine::Camera>();
  auto* screen = root->AddComponent<ScreenUI>();
  screen->InitCanvasTargetCamera();
  EXPECT_FALSE(camera->enabled());
  EXPECT_TRUE(mainCamera->enabled());
  EXPECT_TRUE(CommonUI::HasInstance());
  EXPECT_EQ(ScreenUI::Instance(), screen);
  EXPECT_FALSE(screen->DontDestroy());
}

}  // namespace
}  // namespace pomra
