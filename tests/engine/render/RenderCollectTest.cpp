// What the render system gathers each frame, read headless: only active,
// enabled components take part, lines in the object's space end up in world
// space, and effect materials keep their queues.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/fx/LineRendererComponent.h"
#include "engine/fx/TrailRendererComponent.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/CameraComponent.h"
#include "engine/render/Light.h"
#include "engine/render/RenderCollect.h"
#include "tests/engine/render/ComponentFixture.h"

namespace engine {
namespace {

using RenderCollectTest = testing::ComponentTest;

GameObject* Build(const std::string& doc) { return testing::BuildFromDocument(doc); }

// Both points are in the object's own space because useWorldSpace is false, so moving the object
// moves the line. The two widths differ so that a test can tell the start of the line from its
// end.
constexpr const char* kLaser = R"({"name": "Laser", "position": [0, 1, 0], "components": [
  {"type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 10]], "useWorldSpace": false,
   "startWidth": 0.2, "endWidth": 0.1, "material": {"renderQueue": 3100, "blend": 0}}]})";

TEST_F(RenderCollectTest, LineRendererSubmitsItsLineInWorldSpace) {
  GameObject* go = Build(kLaser);
  ASSERT_NE(go, nullptr);
  // Replaces the (0, 1, 0) from the document. The local points (0, 0, 0) and (0, 0, 10) must then
  // come out as (2, 1, 0) and (2, 1, 10).
  go->transform()->set_position({2, 1, 0});
  RenderFrame f;
  CollectRenderFrame(f);
  ASSERT_EQ(f.strips.size(), 1u);
  ASSERT_EQ(f.strips[0].count, 2u);
  EXPECT_EQ(f.strips[0].material->queue(), 3100);
  // A strip holds no points itself: offset and count pick its run out of stripPoints, so every
  // index has to start from offset.
  const RibbonPoint& a = f.stripPoints[f.strips[0].offset];
  const RibbonPoint& b = f.stripPoints[f.strips[0].offset + 1];
  EXPECT_EQ(a.position, Vector3(2, 1, 0));
  EXPECT_EQ(b.position, Vector3(2, 1, 10));
  EXPECT_FLOAT_EQ(a.width, 0.2f);
  EXPECT_FLOAT_EQ(b.width, 0.1f);
}

TEST_F(RenderCollectTest, DisabledOrInactiveComponentsTakeNoPart) {
  GameObject* line = Build(kLaser);
  GameObject* rig = Resources::Load<Template>("Models/Test/rig")->Instantiate();
  ASSERT_TRUE(line && rig);
  RenderFrame f;
  CollectRenderFrame(f);
  EXPECT_EQ(f.meshes.size(), 2u);
  EXPECT_EQ(f.strips.size(), 1u);

  // Two ways of dropping out are tried together: the line's component is disabled, while the gun's
  // whole object is made inactive. The same RenderFrame is filled again, so the lower counts also
  // show that collecting starts afresh and does not append to the last result.
  line->GetComponent<LineRenderer>()->set_enabled(false);
  rig->transform()->FindDeep("gun")->gameObject()->SetActive(false);
  CollectRenderFrame(f);
  EXPECT_EQ(f.meshes.size(), 1u);
  EXPECT_TRUE(f.strips.empty());

  line->GetComponent<LineRenderer>()->set_enabled(true);
  rig->transform()->FindDeep("gun")->gameObject()->SetActive(true);
  CollectRenderFrame(f);
  EXPECT_EQ(f.meshes.size(), 2u);
  EXPECT_EQ(f.strips.size(), 1u);
}

TEST_F(RenderCollectTest, LineWithOnePointDrawsNothing) {
  GameObject* go = Build(kLaser);
  // One point spans no segment. The lone point must not be left behind in stripPoints either,
  // hence the check on both arrays.
  go->GetComponent<LineRenderer>()->set_positionCount(1);
  RenderFrame f;
  CollectRenderFrame(f);
  EXPECT_TRUE(f.strips.empty());
  EXPECT_TRUE(f.stripPoints.empty());
}

TEST_F(RenderCollectTest, TrailFollowsTheObjectOverFrames) {
  GameObject* go = Build(R"({"name": "Bullet", "components": [
    {"type": "TrailRenderer", "time": 1, "minVertexDistance": 0.01}]})");
  // The object moves one unit per frame, a hundred times minVertexDistance, so no step is too
  // short to leave a point.
  for (int i = 0; i < 5; ++i) {
    go->transform()->set_position({0, 0, static_cast<float>(i)});
    Application::Frame();
  }
  RenderFrame f;
  CollectRenderFrame(f);
  ASSERT_EQ(f.strips.size(), 1u);
  EXPECT_GE(f.strips[0].count, 3u);
}

TEST_F(RenderCollectTest, CamerasByDepthAndLights) {
  // Main is built before Viewer but has the greater depth, so finding Viewer first in the list
  // proves sorting by depth and not by build order. Camera::main() must still give the tagged
  // camera.
  Build(R"({"name": "Main", "tag": "MainCamera", "components": [{"type": "Camera", "depth": 1}]})");
  Build(R"({"name": "Viewer", "components": [{"type": "Camera", "depth": -1, "targetTextureName": "View",
    "targetTextureSize": 256}]})");
  Build(R"({"name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "Light", "intensity": 0.5}]})");
  Build(R"({"name": "Lamp", "position": [1, 2, 3], "components": [{"type": "Light", "lightType": 1, "range": 4}]})");
  Build(R"({"name": "Walker", "position": [1, 3, 2], "components": [{"type": "BlobShadow", "radius": 0.7}]})");
  RenderFrame f;
  CollectRenderFrame(f);
  ASSERT_EQ(f.cameras.size(), 2u);
  EXPECT_EQ(f.cameras[0]->gameObject()->name(), "Viewer");
  EXPECT_EQ(f.cameras[0]->targetTexture->width(), 256);
  EXPECT_EQ(Camera::main()->gameObject()->name(), "Main");
  ASSERT_TRUE(f.hasDirectional);
  // A pitch of 90 degrees turns forward (0, 0, 1) to point straight down, which gives y = -1.
  EXPECT_NEAR(f.directional.direction.y, -1.0f, 1e-5f);
  ASSERT_EQ(f.pointLights.size(), 1u);
  EXPECT_EQ(f.pointLights[0].position, Vector3(1, 2, 3));
  ASSERT_EQ(f.shadows.size(), 1u);
  // The walker stands at y = 3, yet its shadow lies at y = 0 and keeps only its x and z.
  EXPECT_EQ(f.shadows[0].position, Vector3(1, 0, 2));
}

TEST_F(RenderCollectTest, ScreenPointsRoundTripThroughTheCamera) {
  GameObject* cam = Build(R"({"name": "Main", "tag": "MainCamera", "position": [0, 12, -7],
    "rotation": [60, 0, 0], "components": [{"type": "Camera", "fieldOfView": 40}]})");
  Camera* c = cam->GetComponent<Camera>();
  // Puts the centre of the screen at (270, 480), which the checks below rely on.
  Screen::SetDeviceSize(540, 960);
  const Vector3 world{1.5f, 0, 2};
  const Vector3 s = c->WorldToScreenPoint(world);
  EXPECT_GT(s.z, 0);
  EXPECT_GT(s.x, 270);  // right of the centre
  // The z of a screen point is its depth in front of the camera. Handing s back whole lets the
  // projection be undone without any other input.
  const Vector3 back = c->ScreenToWorldPoint(s);
  EXPECT_NEAR(back.x, world.x, 1e-3f);
  EXPECT_NEAR(back.y, world.y, 1e-3f);
  EXPECT_NEAR(back.z, world.z, 1e-3f);
  const Ray r = c->ScreenPointToRay(s);
  // Walking the ray by the distance from its origin to the point must land on the point, wherever
  // along the line of sight the ray begins.
  const Vector3 onRay = r.GetPoint((world - r.origin).magnitude());
  EXPECT_NEAR(onRay.x, world.x, 1e-3f);
  EXPECT_NEAR(onRay.z, world.z, 1e-3f);
  // The centre of the screen is straight ahead.
  const Vector3 ahead = c->ScreenToWorldPoint({270, 480, 5});
  const Vector3 expected = cam->transform()->position() + cam->transform()->forward() * 5;
  EXPECT_NEAR((ahead - expected).magnitude(), 0.0f, 1e-3f);
  // The screen size is static and outlives the test, so it is set again for whatever runs next.
  Screen::SetDeviceSize(1080, 1920);
}

}  // namespace
}  // namespace engine
