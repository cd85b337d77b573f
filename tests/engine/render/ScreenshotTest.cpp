// The render system draws a small scene offscreen through the components and
// writes the frame as a PNG: right size, not one flat colour, the model where
// the camera projects it, and a second camera's render texture shown on a quad.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/CameraComponent.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/ComponentFixture.h"
#include "tests/engine/GlFixture.h"

namespace engine {
namespace {

constexpr int kW = 540, kH = 960;

// The viewer camera has the lower depth, so its picture is ready when the main camera draws the
// quad textured with it. Its mask of 1 sees layer 0 only, which keeps the quad on layer 5 out of
// the very texture it shows. The main camera's mask has all 32 bits set.
constexpr const char* kScene = R"({"name": "Scene", "children": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 6, -3.5], "rotation": [60, 0, 0],
   "components": [{"type": "Camera", "fieldOfView": 40, "cullingMask": 4294967295,
                   "backgroundColor": [0.1, 0.1, 0.3, 1]}]},
  {"name": "Viewer Camera", "position": [0, 0.5, -3], "layer": 0,
   "components": [{"type": "Camera", "depth": -1, "cullingMask": 1, "targetTextureName": "View",
                   "targetTextureSize": 256, "backgroundColor": [1, 0.9, 0, 1]}]},
  {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "intensity": 0.8}]},
  {"name": "Floor", "position": [0, -0.1, 0], "scale": [12, 0.2, 12],
   "components": [{"type": "MeshRenderer", "primitive": "Cube", "color": [0.3, 0.7, 0.3, 1]}]},
  {"name": "Hero", "template": "Models/Test/rig"},
  {"name": "Screen", "layer": 5, "position": [-0.85, 0.6, 0.8], "rotation": [60, 0, 0], "scale": [0.8, 0.8, 0.8],
   "components": [{"type": "MeshRenderer", "primitive": "Quad", "texture": "RenderTexture/View", "unlit": true}]}
]})";

class ScreenshotTest : public testing::ComponentTest {
 protected:
  void SetUp() override {
    testing::ComponentTest::SetUp();
    shots_ = Dir() + "/shots";
    std::string error;
    // A skip here keeps the test body from running, but TearDown still runs, so stopping the
    // render system has to cope with one that never started.
    if (!testing::StartOffscreenRenderSystem(kW, kH, shots_, &error)) GTEST_SKIP() << "no OpenGL context: " << error;
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the render system stops before the fixture beneath it is torn down.
    testing::StopOffscreenRenderSystem();
    testing::ComponentTest::TearDown();
  }
  std::string shots_;
};

bool Reddish(const uint8_t* p) { return p[0] > p[1] + 40 && p[0] > p[2] + 40; }

TEST_F(ScreenshotTest, FrameShowsTheModelWhereTheCameraProjectsIt) {
  std::vector<std::string> errors;
  auto scene = Template::Parse(kScene, "screenshot scene", &errors);
  ASSERT_NE(scene, nullptr);
  GameObject* root = scene->Instantiate(nullptr, &errors);
  ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors[0]);

  Application::Frame();
  const std::string& path = RenderSystem::Get()->lastScreenshot();
  ASSERT_FALSE(path.empty());
  char expectedName[32];
  // The name carries the frame count, padded to six digits: frame 12 gives frame_000012.png. The
  // count is read after the frame has run, so it must still be the number of the frame just
  // written.
  std::snprintf(expectedName, sizeof expectedName, "frame_%06lld.png", static_cast<long long>(Time::frameCount()));
  EXPECT_EQ(std::filesystem::path(path).filename().string(), expectedName);

  std::string error;
  Image img = LoadPng(path, &error);
  ASSERT_FALSE(img.empty()) << error;
  EXPECT_EQ(img.width, kW);
  EXPECT_EQ(img.height, kH);

  bool varied = false;
  for (int y = 0; y < img.height && !varied; y += 7)
    for (int x = 0; x < img.width && !varied; x += 7) varied = std::memcmp(img.at(x, y), img.at(0, 0), 3) != 0;
  EXPECT_TRUE(varied);

  // The face box (red) sits at the model's origin, half above the floor.
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  const Vector3 s = cam->WorldToScreenPoint({0, 0.15f, -0.1f});
  // Screen points count y upwards from the bottom while image rows count down from the top, hence
  // the flip: y = 480 becomes row 479. The range check comes before the pixel is read, as at() is
  // given these numbers directly.
  const int px = static_cast<int>(s.x), py = kH - 1 - static_cast<int>(s.y);
  ASSERT_TRUE(px >= 0 && px < kW && py >= 0 && py < kH);
  const uint8_t* p = img.at(px, py);
  EXPECT_TRUE(Reddish(p)) << "pixel at " << px << "," << py << " is " << int(p[0]) << " " << int(p[1]) << " "
                          << int(p[2]);

  // The quad shows the viewer camera's yellow background.
  const Vector3 q = cam->WorldToScreenPoint(root->transform()->Find("Screen")->position() + Vector3{-0.3f, 0, 0});
  // The point lies 0.3 left of the quad's centre, inside its half width of 0.4. That is near the
  // edge of the viewer's picture, clear of the model in the middle.
  const int qx = static_cast<int>(q.x), qy = kH - 1 - static_cast<int>(q.y);
  ASSERT_TRUE(qx >= 0 && qx < kW && qy >= 0 && qy < kH);
  const uint8_t* qp = img.at(qx, qy);
  // The background is about (255, 230, 0) in bytes; the limits leave room for filtering on the
  // quad.
  EXPECT_GT(qp[0], 180);
  EXPECT_GT(qp[1], 160);
  EXPECT_LT(qp[2], 90);
}

TEST_F(ScreenshotTest, EveryNthFrameOnly) {
  // Restarts with a copy of the running settings, so the size and the output folder stay as SetUp
  // chose them and only the interval changes.
  RenderConfig cfg = RenderSystem::Get()->config();
  cfg.screenshotEvery = 3;
  ASSERT_TRUE(RenderSystem::Start(cfg));
  for (int i = 0; i < 6; ++i) Application::Frame();
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(shots_)) files += e.path().extension() == ".png";
  // Any six frames in a row hold exactly two multiples of three, so the result does not depend on
  // the frame count at which the test begins.
  EXPECT_EQ(files, 2);
}

}  // namespace
}  // namespace engine
