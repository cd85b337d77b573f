// A camera's render texture is drawn at the size the UI shows it and only
// while something shows it: a 2048-square viewer in a small frame once cost
// more than the rest of the frame together.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/CameraComponent.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "tests/engine/GlFixture.h"
#include "tests/engine/render/ComponentFixture.h"

namespace engine {
namespace {

class ViewerTarget : public testing::OffscreenFrameTest {
 protected:
  void SetUp() override {
    testing::OffscreenFrameTest::SetUp();
    if (IsSkipped()) return;
    std::vector<std::string> errors;
    auto t = Template::Parse(R"({"name": "Viewer", "components": [{"type": "Camera", "depth": -1,
      "targetTextureName": "View", "targetTextureSize": 2048}]})",
                             "test", &errors);
    ASSERT_NE(t, nullptr) << (errors.empty() ? "" : errors[0]);
    ASSERT_NE(t->Instantiate(nullptr, &errors), nullptr);
    Application::Frame();  // wakes the camera, which takes its texture
    view = RenderTexture::Named("View");
  }
  Vector2 TargetSize() {
    Renderer* r = RenderSystem::Get()->renderer();
    return r->TextureSize(r->TargetTexture(view->target()));
  }
  // Cameras drawn in one frame (the main screen has none here).
  int CamerasDrawn() {
    Application::Frame();
    return RenderSystem::Get()->renderer()->Stats().cameras;
  }
  std::shared_ptr<RenderTexture> view;
};

TEST_F(ViewerTarget, TargetFollowsWhatTheUiShowed) {
  EXPECT_EQ(view->width(), 2048);  // the size asked for stays what the texture reports
  // Before anything showed it, it is drawn no larger than the screen.
  EXPECT_EQ(TargetSize(), Vector2(480, 480));
  const struct {
    float shownW, shownH;
    Vector2 target;
  } cases[] = {
      {100, 60, {112, 112}},       // the larger side decides, rounded up to 16 pixels
      {300, 300, {304, 304}},      // grows at once
      {200, 200, {304, 304}},      // a little smaller keeps the target
      {90, 90, {96, 96}},          // under half is remade small
      {5000, 100, {2048, 2048}},   // never beyond the size asked for
  };
  for (const auto& c : cases) {
    view->NoteShown(c.shownW, c.shownH);
    Application::Frame();
    EXPECT_EQ(TargetSize(), c.target) << c.shownW << " x " << c.shownH;
  }
}

TEST_F(ViewerTarget, DrawnOnlyWhileSomethingShowsIt) {
  EXPECT_EQ(CamerasDrawn(), 1);  // never shown yet: drawn, so a first look finds a picture
  view->NoteShown(200, 200);
  EXPECT_EQ(CamerasDrawn(), 1);
  EXPECT_EQ(CamerasDrawn(), 0);  // shown in no frame since: skipped
  EXPECT_EQ(CamerasDrawn(), 0);
  view->NoteShown(200, 200);
  EXPECT_EQ(CamerasDrawn(), 1);
}

}  // namespace
}  // namespace engine
