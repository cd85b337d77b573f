/*
 * Loads small scenes from a temporary folder and checks what the world holds after a replacing
 * load, additive loads, an unload and a load of a missing scene. Every scene file holds one object
 * called after the scene plus "Root", so looking for that name tells whether the scene is open.
 * Load, LoadAdditiveAsync and UnloadAsync only place a request, and the tests run frames before
 * they look at the result; LoadNow finishes within the call.
 */
#include "engine/core/Scenes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class ScenesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::Reset();
    dir = fs::temp_directory_path() / ("pomra-scenes-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Scenes");
    for (const char* name : {"Home", "Floor1", "Floor2", "Terrain"})
      std::ofstream(dir / "Scenes" / (std::string(name) + ".json"))
          << "{\"objects\": [{\"name\": \"" << name << "Root\"}]}";
    // Points the resource search at the temporary folder, so that "Home" is read from
    // Scenes/Home.json there.
    Resources::SetRoots({dir.string()});
  }
  void TearDown() override {
    Application::Reset();
    // The roots are shared by the whole process, so later tests need the usual one back.
    Resources::SetRoots({"assets"});
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(ScenesTest, ReplacingKeepsOnlyTheSurvivors) {
  ASSERT_TRUE(Scenes::LoadNow("Home"));
  auto* keeper = World::Get().CreateGameObject("Keeper");
  // Only marked objects outlive a replacing load. The root of Home is not marked, so its reference
  // goes stale below.
  World::Get().DontDestroyOnLoad(keeper);
  Ref<GameObject> homeRoot = World::Get().Find("HomeRoot");
  auto op = Scenes::Load("Floor1");
  EXPECT_FALSE(op->isDone());
  Application::Frame();  // the change happens at the end of the frame
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(homeRoot);
  EXPECT_NE(World::Get().Find("Floor1Root"), nullptr);
  EXPECT_NE(World::Get().Find("Keeper"), nullptr);
  EXPECT_EQ(World::Get().activeScene()->name(), "Floor1");
}

TEST_F(ScenesTest, AdditiveLoadsTakeFramesAndThreeScenesStayOpenUntilUnloaded) {
  ASSERT_TRUE(Scenes::LoadNow("Home"));
  auto a = Scenes::LoadAdditiveAsync("Floor1");
  auto b = Scenes::LoadAdditiveAsync("Terrain");
  Application::Frame();
  EXPECT_FALSE(a->isDone());  // read this frame, built the next
  // The first frame reads the file without building any objects, so the progress is above zero
  // while the load is not yet done.
  EXPECT_GT(a->progress(), 0.0f);
  Application::Frame();
  ASSERT_TRUE(a->isDone() && b->isDone());
  for (const char* root : {"HomeRoot", "Floor1Root", "TerrainRoot"})
    EXPECT_NE(World::Get().Find(root), nullptr) << root;
  EXPECT_EQ(World::Get().activeScene()->name(), "Home");  // additive scenes do not take over

  // An unload needs a single frame and takes only the scene it names; Terrain, loaded alongside,
  // stays.
  auto gone = Scenes::UnloadAsync("Floor1");
  Application::Frame();
  EXPECT_TRUE(gone->isDone());
  EXPECT_EQ(World::Get().Find("Floor1Root"), nullptr);
  EXPECT_NE(World::Get().Find("TerrainRoot"), nullptr);
  EXPECT_EQ(World::Get().GetScene("Floor1"), nullptr);
}

// The failed load still changes the scene: the active one bears the missing scene's name and holds
// no objects.
TEST_F(ScenesTest, AMissingSceneIsReportedAndLeavesAnEmptyScene) {
  EXPECT_FALSE(Scenes::LoadNow("Nowhere"));
  EXPECT_EQ(World::Get().activeScene()->name(), "Nowhere");
  EXPECT_TRUE(World::Get().objects().empty());
}

}  // namespace
}  // namespace engine
