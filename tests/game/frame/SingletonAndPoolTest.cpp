/*
 * Checks the on-demand singleton, the object pool built on top of it and the screen size
 * arithmetic of the graphic settings. The fixture writes two prefab files into a temporary
 * directory, points the resource roots there and registers the component types, so a pool and its
 * stock can be built from JSON. Asking for an instance is what creates it; popping and pushing
 * work on whatever instance exists and create none. The last test needs no fixture and reads its
 * results back through the engine's screen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "game/frame/GraphicSettings.h"
#include "game/frame/MonoSingleton.h"
#include "game/frame/ObjectPool.h"

namespace pomra {
namespace {

namespace fs = std::filesystem;

class Keeper : public MonoSingleton<Keeper> {
  ENGINE_COMPONENT(Keeper)
 public:
  bool DontDestroy() const override { return true; }
};

class Bolt : public PoolingObject {
  ENGINE_COMPONENT(Bolt)
 public:
  // Counts initialisations; the pool test expects exactly 1 on the first loan of each bolt.
  int initialized = 0;
  void Initialize() override { ++initialized; }
};

class BoltPool : public ObjectPool<Bolt, BoltPool> {
  ENGINE_COMPONENT(BoltPool)
 public:
  int PoolSize() const override { return 50; }
};

class FrameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::Reset();
    // The process id keeps test processes running side by side from writing to, or deleting, each
    // other's directory.
    dir = fs::temp_directory_path() / ("pomra-frame-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Prefabs" / "Test");
    fs::create_directories(dir / "Prefabs" / "System");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before any prefab is loaded.
    std::ofstream(dir / "Prefabs" / "Test" / "Bolt.json") << R"({"name": "Bolt", "components": [{"type": "Bolt"}]})";
    std::ofstream(dir / "Prefabs" / "System" / "BoltPool.json")
        << R"({"name": "BoltPool", "components": [{"type": "BoltPool", "_baseTemplate": "Prefabs/Test/Bolt"}]})";
    engine::Resources::SetRoots({dir.string()});
    engine::ComponentTypes::Register<Bolt>();
    engine::ComponentTypes::Register<BoltPool>();
    engine::ComponentTypes::Register<Keeper>();
  }
  void TearDown() override {
    engine::Application::Reset();
    // The roots leave the temporary directory before it is deleted.
    engine::Resources::SetRoots({"assets"});
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(FrameFixture, SingletonIsCreatedOnDemandAndASecondOneDestroysItself) {
  EXPECT_FALSE(Keeper::HasInstance());
  EXPECT_EQ(engine::World::Get().FindObjectOfType<Keeper>(), nullptr);  // asking created nothing
  engine::LogCapture log;
  Keeper* k = Keeper::Instance();
  ASSERT_NE(k, nullptr);
  EXPECT_TRUE(log.Contains("create instance : Keeper"));
  EXPECT_EQ(k->gameObject()->scene(), engine::World::Get().persistentScene());

  auto* other = engine::World::Get().CreateGameObject("Second");
  // The duplicate logs one error, and the frame below removes its whole game object, not just the
  // component. The first instance stays in charge.
  other->AddComponent<Keeper>();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("Keeper"));
  engine::Application::Frame();
  EXPECT_EQ(engine::World::Get().Find("Second"), nullptr);
  EXPECT_EQ(Keeper::Instance(), k);

  engine::World::Get().Destroy(k->gameObject());
  engine::Application::Frame();
  EXPECT_FALSE(Keeper::HasInstance());
}

TEST_F(FrameFixture, PoolLendsLastInFirstOutAndNeverGrows) {
  BoltPool* pool = BoltPool::Instance();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->generateCount(), 50);
  std::vector<Bolt*> lent;
  for (int i = 0; i < 50; ++i) {
    Bolt* b = BoltPool::Pop();
    ASSERT_NE(b, nullptr) << i;
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(b->initialized, 1);
    lent.push_back(b);
  }
  EXPECT_EQ(BoltPool::Pop(), nullptr);
  BoltPool::Push(nullptr);
  EXPECT_EQ(BoltPool::Pop(), nullptr);
  // All the other bolts are still lent, so number 17 is the only free one and the next Pop has to
  // hand it out again.
  BoltPool::Push(lent[17]);
  EXPECT_FALSE(lent[17]->gameObject()->activeSelf());
  EXPECT_EQ(lent[17]->transform()->parent(), pool->transform());
  EXPECT_EQ(BoltPool::Pop(), lent[17]);
}

TEST_F(FrameFixture, WithoutAPoolNothingIsLentAndReturnsAreDropped) {
  // A bullet returning itself while its scene is torn down must not build a
  // fresh pool (and its stock) on the way out.
  engine::LogCapture log;
  auto* stray = engine::World::Get().CreateGameObject("Stray")->AddComponent<Bolt>();
  BoltPool::Push(stray);
  EXPECT_TRUE(stray->gameObject()->activeSelf());
  EXPECT_EQ(BoltPool::Pop(), nullptr);
  EXPECT_FALSE(BoltPool::HasInstance());
  EXPECT_EQ(engine::World::Get().FindObjectOfType<BoltPool>(true), nullptr);
  // Creating the Keeper logged its class name, so a log without this name shows that no pool was
  // made even briefly.
  EXPECT_FALSE(log.Contains("BoltPool"));
}

TEST(GraphicSettings, ResolutionArithmetic) {
  engine::Screen::SetDeviceSize(1440, 2960);
  GraphicSettings::SetUpDefaultResolution();
  // The width becomes 1080 and the height keeps the device's proportions: 2960 * 1080 / 1440 =
  // 2220.
  EXPECT_EQ(GraphicSettings::defaultResolution(), std::make_pair(1080, 2220));
  EXPECT_EQ(engine::Screen::width(), 1080);
  engine::Screen::SetDeviceSize(1080, 1920);
  GraphicSettings::SetUpDefaultResolution();
  // False halves both sides of the default, 1080 x 1920 to 540 x 960; true brings the full size
  // back.
  GraphicSettings::ApplySaveData(false);
  EXPECT_EQ(engine::Screen::width(), 540);
  EXPECT_EQ(engine::Screen::height(), 960);
  GraphicSettings::ApplySaveData(true);
  EXPECT_EQ(engine::Screen::height(), 1920);
}

}  // namespace
}  // namespace pomra
