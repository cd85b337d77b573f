#include <cmath>
#include <initializer_list>

#include "tests/engine/render/SceneHelpers.h"

namespace engine::testing {
namespace {

class FragmentCount : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (!r) return;
    if (!r->CountFragments()) GTEST_SKIP() << "the driver does not count fragments";
    box = r->CreateMesh(BoxMesh({2, 2, 2}));
    mat = r->CreateMaterial(Flat({1, 0.5f, 0.2f}));
    r->Present(*SharedGl().window);  // ends whatever frame the fixture began uncounted
  }
  void TearDown() override {
    if (!r) return;
    r->DestroyMesh(box);
    r->DestroyMaterial(mat);
  }
  // One presented frame of `draws` (z of each box's centre, in order); its fragments.
  int64_t Frame(std::initializer_list<float> draws) {
    r->BeginFrame();
    for (float z : draws) r->Submit({box, mat, Matrix4x4::TRS({0, 0, z}, {}, Vector3::one())});
    r->RenderCamera(FrontCamera());
    r->Present(*SharedGl().window);
    r->Finish();
    return r->Stats().fragmentsShaded;
  }
  MeshHandle box;
  MaterialHandle mat;
};

// Each presented frame counts its own draws, all of them and nothing of the
// frames before: an empty frame none, a box its area on screen (give or take
// the rasteriser's edge blocks), a second box on top of it as much again.
TEST_F(FragmentCount, EachFrameCountsAllItsDrawsAndOnlyThem) {
  const Vector3 lo = PixelOf(FrontCamera(), {-1, -1, -1}), hi = PixelOf(FrontCamera(), {1, 1, -1});
  const double area = std::abs((hi.x - lo.x) * (hi.y - lo.y));
  struct Case {
    const char* what;
    std::initializer_list<float> draws;
    double boxes;
  };
  const Case cases[] = {
      {"one box", {0.0f}, 1}, {"nothing", {}, 0}, {"one box again", {0.0f}, 1}, {"the box twice", {0.0f, 0.0f}, 2}};
  for (const Case& c : cases) {
    const auto fragments = static_cast<double>(Frame(c.draws));
    EXPECT_GE(fragments, c.boxes * area) << c.what;
    EXPECT_LE(fragments, c.boxes * area * 1.1) << c.what;
  }
}

}  // namespace
}  // namespace engine::testing
