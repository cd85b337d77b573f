/*
 * Renders small lit scenes and judges them by pixels and by the renderer's draw statistics. The
 * fixture makes the meshes and materials once per test, and SubmitScene queues them anew for each
 * picture, since a material change shows only in the next one rendered. World points are projected
 * to pixels with the same camera that drew them, so the samples follow the camera if it is moved.
 * Thresholds are loose where shading decides the exact colour and strict where a clear colour must
 * survive untouched.
 */
#include <set>

#include "tests/engine/render/SceneHelpers.h"

namespace engine::testing {
namespace {

class SceneRender : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // The base set-up can end without a renderer, and the calls below would then go through a null
    // pointer.
    if (!r) return;
    std::string error;
    ground = r->CreateMesh(BoxMesh({12, 0.2f, 12}), &error);
    sphere = r->CreateMesh(SphereMesh(1.0f), &error);
    box = r->CreateMesh(BoxMesh({1, 1, 1}), &error);
    ASSERT_TRUE(ground.valid() && sphere.valid() && box.valid()) << error;
    groundMat = r->CreateMaterial(Flat({0.5f, 0.85f, 0.45f}, true));
    MaterialDef hero = Flat({0.95f, 0.2f, 0.2f}, true);
    hero.lineWidth = 0.06f;
    heroMat = r->CreateMaterial(hero);
    boxMat = r->CreateMaterial(Flat({1.0f, 0.85f, 0.3f}, true));
  }

  void SubmitScene() {
    // Empties the queue first, so calling this again before another picture does not draw
    // everything twice.
    r->BeginFrame();
    r->SetDirectionalLight({});
    // The slab is 0.2 thick and centred at -0.1, so its top is at y = 0, where the sphere and the
    // boxes stand.
    r->Submit({ground, groundMat, Matrix4x4::TRS({0, -0.1f, 0}, {}, Vector3::one())});
    r->Submit({sphere, heroMat, Matrix4x4::TRS({0, 1, 0}, {}, Vector3::one()), 8});
    r->Submit({box, boxMat, Matrix4x4::TRS({-3, 0.5f, 2}, Quaternion::Euler(0, 30, 0), Vector3::one())});
    r->Submit({box, boxMat, Matrix4x4::TRS({3, 0.5f, 2}, {}, Vector3::one())});
  }

  // Pixels from the sphere's centre rightwards until the ground colour is reached.
  int DarkPixelsRightOfSphere(const Image& img, const CameraDef& cam) {
    const Vector3 c = PixelOf(cam, {0, 1, 0});
    const int y = static_cast<int>(c.y);
    int dark = 0;
    // Starts on the red surface, crosses the outline and stops at the first pixel whose green
    // exceeds its red by more than 40. Only dark pixels are counted, so an outline in a light
    // colour adds nothing. If no ground is met, the walk ends at the picture's edge.
    for (int x = static_cast<int>(c.x); x < img.width; ++x) {
      const uint8_t* p = img.at(x, y);
      if (Brightness(p) < 40) ++dark;
      if (p[1] > p[0] + 40) break;  // green ground: past the silhouette
    }
    return dark;
  }

  MeshHandle ground, sphere, box;
  MaterialHandle groundMat, heroMat, boxMat;
};

TEST_F(SceneRender, PictureHasTheTargetSizeAndShowsTheScene) {
  SubmitScene();
  const CameraDef cam = StageCamera();
  r->RenderCamera(cam);
  Image img = r->ReadPixels();
  ASSERT_EQ(img.width, 540);
  ASSERT_EQ(img.height, 960);

  std::set<uint32_t> colours;
  for (int y = 0; y < img.height; y += 16)
    for (int x = 0; x < img.width; x += 16) {
      const uint8_t* p = img.at(x, y);
      // Packs red, green and blue into one number so that the set counts distinct colours; alpha
      // is left out. More than three are expected, as sky, ground, sphere and boxes each bring at
      // least one.
      colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
    }
  EXPECT_GT(colours.size(), 3u);

  const Vector3 c = PixelOf(cam, {0, 1, 0});
  const uint8_t* hero = img.at(static_cast<int>(c.x), static_cast<int>(c.y));
  EXPECT_GT(hero[0], hero[1] + 60) << "the red sphere shows where it projects";
  EXPECT_GT(hero[0], hero[2] + 60);

  const Vector3 b = PixelOf(cam, {3, 0.5f, 2});
  const uint8_t* yellow = img.at(static_cast<int>(b.x), static_cast<int>(b.y));
  EXPECT_GT(yellow[0], 120);
  EXPECT_GT(yellow[1], 90);
  EXPECT_LT(yellow[2], yellow[1]);

  // The camera looks 60 degrees down with a 40 degree field, so the top edge of the view looks
  // about 40 degrees down. From a height of 12 it meets y = 0 near z = 7.3, past the ground's edge
  // at z = 6, and only the clear colour is left there.
  const uint8_t* sky = img.at(270, 5);
  EXPECT_LT(ColorDiff(sky, cam.clearColor), 3) << "nothing covers the top of the view";
}

TEST_F(SceneRender, OutlineDarkensTheSilhouetteAndFollowsLineWidth) {
  SubmitScene();
  const CameraDef cam = StageCamera();
  r->RenderCamera(cam);
  const int withOutline = DarkPixelsRightOfSphere(r->ReadPixels(), cam);
  EXPECT_GE(withOutline, 2);

  ASSERT_TRUE(r->SetFloat(heroMat, "_LineWidth", 0.0f));
  SubmitScene();
  r->RenderCamera(cam);
  EXPECT_EQ(DarkPixelsRightOfSphere(r->ReadPixels(), cam), 0);

  // The width has to come back before the colour is changed: with no outline at all, the count
  // would be zero whatever the colour.
  ASSERT_TRUE(r->SetFloat(heroMat, "_LineWidth", 0.06f));
  ASSERT_TRUE(r->SetColor(heroMat, "_LineColor", Color::white()));
  SubmitScene();
  r->RenderCamera(cam);
  EXPECT_EQ(DarkPixelsRightOfSphere(r->ReadPixels(), cam), 0) << "_LineColor is used";
}

TEST_F(SceneRender, OutlinedMeshCostsTwoDrawCalls) {
  r->BeginFrame();
  r->Submit({sphere, heroMat, Matrix4x4::identity()});
  r->RenderCamera(FrontCamera());
  // One draw for the shaded surface and one for the outline hull.
  EXPECT_EQ(r->Stats().drawCalls, 2);
  EXPECT_EQ(r->Stats().cameras, 1);
  EXPECT_GT(r->Stats().triangles, 0);
}

// A mesh's triangles may be left out of its outline hull, or make only the
// hull: an outlined sphere drawn wholly one way or the other.
TEST_F(SceneRender, OutlineSplitChoosesWhatIsInkedAndWhatIsShaded) {
  MeshData data = SphereMesh(1.0f);
  const uint32_t all = static_cast<uint32_t>(data.triangleCount());
  const struct {
    const char* name;
    uint32_t surfaceOnly, outlineOnly;
    bool outlined, shaded;
    // Draws for the sphere alone; the ground, which has no outline, adds one more to the expected
    // total.
    int draws;
  } cases[] = {
      {"every triangle both ways", 0, 0, true, true, 2},
      {"no triangle in the hull", all, 0, false, true, 1},
      {"only the hull", 0, all, true, false, 1},
  };
  const CameraDef cam = StageCamera();
  for (const auto& c : cases) {
    // The same mesh data serves every case, so both counts are set each time and none carries over
    // from the case before.
    data.surfaceOnlyTriangles = c.surfaceOnly;
    data.outlineOnlyTriangles = c.outlineOnly;
    std::string error;
    const MeshHandle split = r->CreateMesh(data, &error);
    ASSERT_TRUE(split.valid()) << error;
    r->BeginFrame();
    r->SetDirectionalLight({});
    r->Submit({ground, groundMat, Matrix4x4::TRS({0, -0.1f, 0}, {}, Vector3::one())});
    r->Submit({split, heroMat, Matrix4x4::TRS({0, 1, 0}, {}, Vector3::one())});
    r->RenderCamera(cam);
    EXPECT_EQ(r->Stats().drawCalls, 1 + c.draws) << c.name;
    const Image img = r->ReadPixels();
    const Vector3 centre = PixelOf(cam, {0, 1, 0});
    const uint8_t* middle = img.at(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_EQ(middle[0] > middle[1] + 60, c.shaded) << c.name << ": the red surface";
    // The dark run means an outline only if it starts on the red surface. With the hull alone the
    // middle is dark already, so that case is checked by brightness instead.
    if (c.shaded) {
      EXPECT_EQ(DarkPixelsRightOfSphere(img, cam) >= 2, c.outlined) << c.name;
    } else {
      EXPECT_LT(Brightness(middle), 40) << c.name << ": the hull's inside faces, in ink";
    }
    r->DestroyMesh(split);
  }
}

TEST_F(SceneRender, CullingMaskSkipsLayersTheCameraDoesNotSee) {
  CameraDef cam = FrontCamera();
  for (bool seen : {true, false}) {
    // Clears bit 8 alone, the layer the sphere is submitted on, so any other layer would still be
    // seen.
    cam.cullingMask = seen ? 0xFFFFFFFFu : ~(1u << 8);
    r->BeginFrame();
    r->Submit({sphere, heroMat, Matrix4x4::identity(), 8});
    r->RenderCamera(cam);
    Image img = r->ReadPixels();
    EXPECT_EQ(Brightness(img.at(270, 480)) > 30, seen) << (seen ? "layer in mask" : "layer masked out");
  }
}

TEST_F(SceneRender, ViewportLimitsDrawingAndClearing) {
  r->BeginFrame();
  CameraDef full = FrontCamera();
  r->RenderCamera(full);
  CameraDef right = FrontCamera();
  right.viewport = {0.5f, 0, 0.5f, 1};
  right.clearColor = Color::white();
  // The sphere is queued only after the full camera has drawn, so the left half must stay plain
  // black. The second camera's white clear has to stop at its viewport, x 270 to 539, whose centre
  // is x = 405.
  r->Submit({sphere, heroMat, Matrix4x4::identity()});
  r->RenderCamera(right);
  Image img = r->ReadPixels();
  EXPECT_EQ(Brightness(img.at(100, 100)), 0) << "left half untouched";
  EXPECT_EQ(Brightness(img.at(500, 100)), 255) << "right half cleared white";
  const uint8_t* centre = img.at(405, 480);
  EXPECT_GT(centre[0], centre[1] + 60) << "the sphere is centred in the right viewport";
}

TEST_F(SceneRender, StaleAndBadMeshesDrawNothing) {
  MeshHandle temp = r->CreateMesh(SphereMesh(1.0f));
  r->DestroyMesh(temp);
  EXPECT_FALSE(r->IsAlive(temp));
  r->BeginFrame();
  r->Submit({temp, heroMat, Matrix4x4::identity()});
  r->RenderCamera(FrontCamera());
  EXPECT_EQ(r->Stats().drawCalls, 0);
  EXPECT_EQ(Brightness(r->ReadPixels().at(270, 480)), 0);

  MeshData bad = SphereMesh(1.0f);
  bad.name = "broken";
  // The index is far beyond the vertex count. Two more indices complete the triangle, so the mesh
  // is refused for the range and not for a count that is no multiple of three.
  bad.indices.push_back(99999);
  bad.indices.push_back(0);
  bad.indices.push_back(1);
  std::string error;
  EXPECT_FALSE(r->CreateMesh(bad, &error).valid());
  EXPECT_NE(error.find("'broken'"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::testing
