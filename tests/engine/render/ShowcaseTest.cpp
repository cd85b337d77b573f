// The model showcase scene: every kind of generated model, an effect, a laser
// and a render texture. Needs the generated models of the build this test
// belongs to (found next to the executable, or through POMRA_BUILD) and the
// assets folder (POMRA_ASSETS, or ./assets); skips when either is missing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/fx/LineRendererComponent.h"
#include "engine/fx/ParticleSystemComponent.h"
#include "engine/render/CameraComponent.h"
#include "engine/render/Image.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/ComponentFixture.h"
#include "tests/engine/GlFixture.h"

namespace engine {
namespace {

std::string AssetsFolder() {
  const char* env = std::getenv("POMRA_ASSETS");
  return env ? env : "assets";
}

// The generated models, from the build folder ctest names; empty when unknown.
std::string GeneratedFolder() {
  const char* build = std::getenv("POMRA_BUILD");
  if (!build) return {};
  const auto dir = std::filesystem::path(build) / "generated";
  // One known model file answers for the whole folder: without it the result is empty, just as
  // when POMRA_BUILD is unset, and the fixture skips.
  return std::filesystem::exists(dir / "Models/Player/Body/body0000.glb") ? dir.string() : std::string();
}

class ShowcaseTest : public testing::ComponentTest {
 protected:
  // GTEST_SKIP returns from this function, so the resource roots are set only once the scene file
  // and the generated models have both been found.
  void SetUp() override {
    testing::ComponentTest::SetUp();
    const std::string assets = AssetsFolder(), generated = GeneratedFolder();
    if (!std::filesystem::exists(assets + "/Scenes/ModelShowcase.json")) GTEST_SKIP() << "no assets folder";
    if (generated.empty()) GTEST_SKIP() << "models not generated for this build";
    Resources::SetRoots({assets, generated});
  }

  // Counts a scene without an object named Player as a failed load, so after ASSERT_TRUE(Load()) a
  // test may use Find("Player") without checking it for null.
  bool Load() {
    if (!Scenes::LoadNow("ModelShowcase")) return false;
    return World::Get().Find("Player") != nullptr;
  }
};

TEST_F(ShowcaseTest, LoadsHeadlessWithEveryPiece) {
  ASSERT_TRUE(Load());
  GameObject* player = World::Get().Find("Player");
  Transform* face = player->transform()->FindDeep("quon_face");
  ASSERT_NE(face, nullptr);
  auto* skinned = face->gameObject()->GetComponent<SkinnedMeshRenderer>();
  ASSERT_NE(skinned, nullptr);
  EXPECT_EQ(skinned->blendShapeCount(), 26);
  EXPECT_FALSE(skinned->bones().empty());
  for (Transform* bone : skinned->bones()) EXPECT_NE(bone, nullptr);

  std::vector<MeshRenderer*> renderers;
  World::Get().FindObjectsOfType(renderers);
  for (MeshRenderer* r : renderers) EXPECT_NE(r->meshData(), nullptr) << r->name();
  EXPECT_GT(renderers.size(), 300u);
  EXPECT_NE(World::Get().FindObjectOfType<ParticleSystem>(), nullptr);
  EXPECT_NE(World::Get().FindObjectOfType<LineRenderer>(), nullptr);
  ASSERT_NE(Camera::main(), nullptr);
}

class ShowcaseFrameTest : public ShowcaseTest {
 protected:
  void SetUp() override {
    ShowcaseTest::SetUp();
    // A skip in the base SetUp returns only from that function; without this check the render
    // system would be started for a test whose body won't run.
    if (IsSkipped()) return;
    std::string error;
    if (!testing::StartOffscreenRenderSystem(540, 960, "", &error)) GTEST_SKIP() << "no OpenGL context: " << error;
  }
  // Googletest calls this after a skipped SetUp too, so the stop call can come without a render
  // system having started.
  void TearDown() override {
    testing::StopOffscreenRenderSystem();
    ShowcaseTest::TearDown();
  }
};

TEST_F(ShowcaseFrameTest, HeroineShowsWhereSheStands) {
  ASSERT_TRUE(Load());
  Application::Frame();
  Renderer* r = RenderSystem::Get()->renderer();
  Image with = r->ReadPixels();
  ASSERT_EQ(with.width, 540);
  ASSERT_EQ(with.height, 960);
  if (const char* keep = std::getenv("POMRA_SHOWCASE_PNG")) WritePng(keep, with);
  std::set<uint32_t> colours;
  // Samples every fifth pixel both ways, 108 x 192 = 20736 of them. The four channel bytes go into
  // one integer just to tell colours apart, so byte order doesn't matter; a blank frame would give
  // a single colour.
  for (int y = 0; y < with.height; y += 5)
    for (int x = 0; x < with.width; x += 5) {
      uint32_t c;
      std::memcpy(&c, with.at(x, y), 4);
      colours.insert(c);
    }
  EXPECT_GT(colours.size(), 50u);

  GameObject* player = World::Get().Find("Player");
  const Vector3 s = Camera::main()->WorldToScreenPoint(player->transform()->position() + Vector3{0, 1.2f, 0});
  // Screen y counts up from the bottom, image rows down from the top: a y of 400.7 truncates to
  // 400 and lands on row 559. The check below keeps both pixel lookups inside the image.
  const int px = static_cast<int>(s.x), py = 959 - static_cast<int>(s.y);
  ASSERT_TRUE(px >= 0 && px < 540 && py >= 0 && py < 960);
  // Draws the scene again without the player and compares red, green and blue at the same pixel;
  // alpha is left out.
  player->SetActive(false);
  Application::Frame();
  Image without = r->ReadPixels();
  EXPECT_NE(std::memcmp(with.at(px, py), without.at(px, py), 3), 0) << "nothing drawn at " << px << "," << py;
}

}  // namespace
}  // namespace engine
