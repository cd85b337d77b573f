// The stage camera as shipped, over every authored floor: from the start
// point the portrait frame must hold the whole floor, each placed enemy and
// the heroine, with her low in the frame so the view runs ahead of her and
// little ground outside the floor is wasted below it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/stage/FloorFile.h"
#include "game/stage/StageCameraController.h"
#include "tests/game/GameUiFixture.h"
#include "tools/floorgen/FloorScenes.h"

namespace pomra {
namespace {

namespace fs = std::filesystem;

// The HUD's top bar covers the frame above this height (viewport, 0 = bottom).
constexpr float HUD_TOP = 0.88f;

std::vector<FloorFile> AuthoredFloors() {
  std::vector<FloorFile> floors;
  const char* assets = std::getenv("POMRA_ASSETS");
  if (!assets) return floors;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(fs::path(assets) / "Floors"))
    if (e.path().extension() == ".floor") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    FloorFile floor;
    std::vector<FloorError> errors;
    if (ParseFloorFile(
            text.str(), file.filename().string(), [](const std::string&) { return true; }, floor, errors))
      floors.push_back(floor);
  }
  return floors;
}

struct FrameCase {
  const char* name;
  int width, height;
};

class StageCameraFrame : public testing::GameUiTest, public ::testing::WithParamInterface<FrameCase> {
 protected:
  bool WithSounds() const override { return false; }

  void SetUp() override {
    GameUiTest::SetUp();
    engine::Screen::SetDeviceSize(GetParam().width, GetParam().height);
    auto rig = engine::Resources::Load<engine::Template>("Prefabs/Stage/StageCamera");
    ASSERT_TRUE(rig);
    _camera = rig->Instantiate<StageCameraController>();
    ASSERT_TRUE(_camera);
    _heroine = engine::World::Get().CreateGameObject("Heroine");
    _camera->Initialize(1, _heroine->transform());
  }

  void TearDown() override {
    engine::Screen::SetDeviceSize(1080, 1920);
    GameUiTest::TearDown();
  }

  engine::Vector3 View(float x, float y, float z) const {
    return _camera->GetMainCamera()->WorldToViewportPoint({x, y, z});
  }

  StageCameraController* _camera = nullptr;
  engine::GameObject* _heroine = nullptr;
};

TEST_P(StageCameraFrame, HoldsEveryFloorFromItsStartWithTheHeroineLow) {
  const std::vector<FloorFile> floors = AuthoredFloors();
  ASSERT_FALSE(floors.empty());
  for (const FloorFile& f : floors)
    // From the start, and from the start row's outermost cells: following
    // her to a side must not cut the other side off.
    for (int col : {f.startCol, 1, f.width - 2}) {
      SCOPED_TRACE(f.source + " column " + std::to_string(col));
      _heroine->transform()->set_position({f.CellX(col), 0, f.CellZ(f.startRow)});
      engine::Application::Frame();

      const engine::Vector3 heroine = View(f.CellX(col), 0, f.CellZ(f.startRow));
      EXPECT_GT(heroine.y, 0.1f);
      EXPECT_LT(heroine.y, 0.4f);
      EXPECT_GT(heroine.x, 0.0f);
      EXPECT_LT(heroine.x, 1.0f);

      const float left = f.CellX(0) - 0.5f, right = f.CellX(f.width - 1) + 0.5f;
      const float nearZ = -0.5f, farZ = f.CellZ(0) + 0.5f;
      for (float x : {left, right}) {
        for (float y : {0.0f, 1.0f}) {  // the ground and the wall tops
          const engine::Vector3 far = View(x, y, farZ), near = View(x, y, nearZ);
          EXPECT_GE(far.x, 0.0f);
          EXPECT_LE(far.x, 1.0f);
          EXPECT_LE(far.y, HUD_TOP);
          EXPECT_GE(near.x, 0.0f);
          EXPECT_LE(near.x, 1.0f);
          EXPECT_GE(near.y, 0.0f);
        }
      }
      // Below the near wall there is a strip of field, not half a screen (a
      // taller phone sees a little more of it).
      EXPECT_LT(View(0, 0, nearZ).y, 0.22f);

      for (const FloorPlacement& p : f.placements) {
        for (float y : {0.0f, 1.5f}) {
          const engine::Vector3 v = View(f.CellX(p.col), y, f.CellZ(p.row));
          EXPECT_GE(v.x, 0.0f) << p.kind;
          EXPECT_LE(v.x, 1.0f) << p.kind;
          EXPECT_GE(v.y, 0.0f) << p.kind;
          EXPECT_LE(v.y, HUD_TOP) << p.kind;
        }
      }
    }
}

// At a clear the camera lifts its view ahead of her; walking into the goal
// she must still stand in a land, not before an empty plain: the field
// runs past every edge of the frame and the wood past the far wall reaches
// up to the HUD.
TEST_P(StageCameraFrame, TheClearViewFromTheGoalShowsLandToTheTopOfTheFrame) {
  const std::vector<FloorFile> floors = AuthoredFloors();
  ASSERT_FALSE(floors.empty());
  _camera->PlayCearAnim(true);
  for (const FloorFile& f : floors) {
    SCOPED_TRACE(f.source);
    _heroine->transform()->set_position({f.CellX(f.goalCol), 0, f.CellZ(f.goalRow)});
    engine::Application::Frame();
    ASSERT_FLOAT_EQ(_camera->CurrentPose().distance, _camera->_clearPlayerDistance);

    const nlohmann::ordered_json terrain = floorgen::TerrainScene(f);
    const nlohmann::ordered_json* scenery = nullptr;
    for (const auto& child : terrain["objects"][0]["children"])
      if (child["name"] == "Scenery") scenery = &child;
    ASSERT_NE(scenery, nullptr);
    float farthestProp = 0;  // highest in the frame
    bool fieldChecked = false;
    for (const auto& o : (*scenery)["children"]) {
      const auto& p = o["position"];
      if (o["name"] == "Field") {
        const auto& sc = o["scale"];
        const float y = p[1].get<float>() + sc[1].get<float>() * 0.5f;
        const float farEdge = p[2].get<float>() + sc[2].get<float>() * 0.5f;
        const float halfX = sc[0].get<float>() * 0.5f;
        EXPECT_GT(View(0, y, farEdge).y, 1.0f) << "the field ends inside the frame";
        EXPECT_LT(View(-halfX, y, farEdge).x, 0.0f);
        EXPECT_GT(View(halfX, y, farEdge).x, 1.0f);
        fieldChecked = true;
      } else if (p[2].get<float>() > f.CellZ(0)) {
        farthestProp = std::max(farthestProp, View(p[0].get<float>(), p[1].get<float>(), p[2].get<float>()).y);
      }
    }
    EXPECT_TRUE(fieldChecked);
    EXPECT_GT(farthestProp, HUD_TOP) << "the wood stops short of the top";
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, StageCameraFrame,
                         ::testing::Values(FrameCase{"Reference", 1080, 1920}, FrameCase{"Half", 540, 960},
                                           FrameCase{"Tall", 1080, 2340}),
                         [](const ::testing::TestParamInfo<FrameCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace pomra
