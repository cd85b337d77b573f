// Enemies that split: a placed splitter brings its hidden pieces into the
// floor's enemy list, the floor stays shut until every piece is down, and a
// spawner waits for a spawned splitter's pieces before it sends the next.
// The splitter here is a small kind of the test's own; the floors are built
// from floor-file text by the same step the build runs.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/data/SaveDataManager.h"
#include "game/enemy/EnemyBase.h"
#include "game/enemy/EnemyHpBarLink.h"
#include "game/frame/SceneManager.h"
#include "game/stage/FloorFile.h"
#include "game/stage/GimmickEnemySpawn.h"
#include "game/stage/StageController.h"
#include "game/stage/StageObject.h"
#include "game/stage/StageSceneInfo.h"
#include "game/ui/home/Story.h"
#include "game/ui/hud/HPBar.h"
#include "tests/game/GameUiFixture.h"
#include "tools/floorgen/FloorScenes.h"

namespace pomra {
namespace {

using Json = nlohmann::ordered_json;

constexpr int32_t SOLID = 1000000;  // more than the heroine's own shots take in a test

// Splits as the real kinds do, without their animation: on death it hides
// and its pieces come out beside it, each with the child hit points.
class TestSplitter : public EnemyBase {
  ENGINE_COMPONENT(TestSplitter)
 public:
  void Serialize(engine::Archive& ar) override {
    SerializeBase(ar);
    ar("CHILD_HP", CHILD_HP)("ChildList", ChildList);
  }
  std::span<const engine::Ref<EnemyBase>> GetChildList() const override { return ChildList; }
  void SetChild(EnemyBase* child) override { ChildList.push_back(child); }
  int32_t MaxHp() const override { return _isChild ? CHILD_HP : MAX_HP; }
  void Death() override {
    SetDeathParameter(ChildList.empty());
    gameObject()->SetActive(false);
    const engine::Vector3 at = transform()->position();
    for (size_t i = 0; i < ChildList.size(); ++i)
      if (EnemyBase* child = ChildList[i].get()) {
        child->transform()->set_position({at.x - 0.25f + 0.5f * static_cast<float>(i), at.y, at.z});
        child->OnChildActive(1);
      }
  }
  void OnChildActive(int32_t) override {
    _isChild = true;
    gameObject()->SetActive(true);
    EnemyHpBarLink::SetVisible(GetHpBar(), true);
    _currentHp = MaxHp();
  }

  int32_t CHILD_HP = 70;
  std::vector<engine::Ref<EnemyBase>> ChildList;

 private:
  bool _isChild = false;
};

// A boss that only stands there, for the spawner's "while the boss lives".
class TestBoss : public EnemyBase {
  ENGINE_COMPONENT(TestBoss)
 public:
  void Serialize(engine::Archive& ar) override { SerializeBase(ar); }
  EnemyType GetEnemyType() const override { return EnemyType::Boss; }
};

class SplitterStage : public testing::GameUiTest {
 protected:
  void SetUp() override {
    GameUiTest::SetUp();
    engine::ComponentTypes::Register<TestSplitter>();
    engine::ComponentTypes::Register<TestBoss>();
    // The splitter as a floor places it: its pieces are made beside it.
    templates["Prefabs/Enemy/TestSplitter"] = Json::parse(R"({"name": "TestSplitter", "tag": "Enemy",
        "components": [{"type": "TestSplitter", "MAX_HP": 100, "ChildList": []}]})");
    templates["Prefabs/Enemy/TestBoss"] = Json::parse(R"({"name": "TestBoss", "tag": "Enemy",
        "components": [{"type": "TestBoss", "MAX_HP": 1000000}]})");
    // The splitter as a spawner sends it: its pieces travel inside it.
    templates["Prefabs/Enemy/TestSplitterPack"] = Json::parse(R"({"name": "TestSplitterPack", "tag": "Enemy",
        "components": [{"type": "TestSplitter", "MAX_HP": 1000000, "CHILD_HP": 1000000, "ChildList": ["#PieceA", "#PieceB"]}],
        "children": [
          {"name": "PieceA", "tag": "Enemy", "active": false, "components": [{"type": "TestSplitter", "CHILD_HP": 1000000}]},
          {"name": "PieceB", "tag": "Enemy", "active": false, "components": [{"type": "TestSplitter", "CHILD_HP": 1000000}]}]})");
    for (const auto& [path, doc] : templates) WriteResource(path + ".json", doc.dump());
    SaveDataManager::Data().StageClear.Update(0, 1, 4, ClearRank::S);
  }

  // Builds floor `stageId` of chapter 1 area 1 from floor-file text, with
  // `extra` objects added to what the floor places (a spawner).
  void WriteFloor(int stageId, const std::string& layoutAndPlace, const Json& extra = Json::array()) {
    const std::string text = "floor 1 1 " + std::to_string(stageId) + "\n" + layoutAndPlace;
    FloorFile floor;
    std::vector<FloorError> errors;
    ASSERT_TRUE(ParseFloorFile(text, "test.floor", [](const std::string&) { return true; }, floor, errors))
        << (errors.empty() ? "" : errors[0].text);
    Json scene = floorgen::FloorScene(floor, [this](const std::string& path) -> std::optional<Json> {
      auto it = templates.find(path);
      return it == templates.end() ? std::nullopt : std::optional<Json>(it->second);
    });
    for (Json& child : scene["objects"][0]["children"])
      if (child["name"] == "Placed")
        for (const Json& e : extra) child["children"].push_back(e);
    WriteResource("Scenes/" + floor.name + ".json", scene.dump());
    WriteResource("Scenes/" + floor.TerrainName() + ".json", floorgen::TerrainScene(floor).dump());
  }

  // Starts the floor with the heroine and runs to its first playing frame.
  StageController* Play(int stageId) {
    WriteResource("Scenes/SplitterStage.json",
                  R"({"name": "SplitterStage", "objects": [
                       {"name": "StageController", "components": [{"type": "StageController", "_playerController": "#Player"}]},
                       {"name": "Player", "template": "Prefabs/Player/Player"},
                       {"name": "StageUI", "template": "Prefabs/UI/StageUI"}]})");
    SceneManager::Instance()->ChangeScene("SplitterStage", std::make_shared<StageSceneInfo>(1, 1, stageId));
    for (int i = 0; i < 300; ++i) {
      engine::Application::Frame();
      if (Story* story = engine::World::Get().FindObjectOfType<Story>()) story->Next();
      if (StageController::HasInstance() && StageController::Instance()->CurrentState() == StageController::State::Playing)
        return StageController::Instance();
    }
    return nullptr;
  }

  static void Kill(EnemyBase* e) { e->OnDamage(e->CurrentHp() + 1, {}, false, nullptr, false); }
  static bool Listed(StageController* s, const EnemyBase* e) {
    return std::find(s->Enemys().begin(), s->Enemys().end(), e) != s->Enemys().end();
  }

  std::map<std::string, Json> templates;
};

// A splitter placed in the middle of the floor; its pieces wait at the
// floor's origin, nearer the heroine's start than the splitter itself.
constexpr const char* kOneSplitter = R"(size 5 6
layout
|#####|
|#.G.#|
|#.a.#|
|#...#|
|#.P.#|
|#####|
place
a TestSplitter MAX_HP=1000000 CHILD_HP=1000000
)";

TEST_F(SplitterStage, APlacedSplitterBringsItsHiddenPiecesAndTheFloorWaitsForThemAll) {
  WriteFloor(1, kOneSplitter);
  StageController* s = Play(1);
  ASSERT_NE(s, nullptr);

  // The splitter first, then its two pieces, each listed once.
  ASSERT_EQ(s->Enemys().size(), 3u);
  auto* parent = dynamic_cast<TestSplitter*>(s->Enemys()[0]);
  ASSERT_NE(parent, nullptr);
  ASSERT_EQ(parent->ChildList.size(), 2u);
  engine::Transform* root = s->CurrentStageObject()->EnemyRoot();
  for (size_t i = 0; i < 2; ++i) {
    EnemyBase* piece = parent->ChildList[i].get();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(s->Enemys()[i + 1], piece);
    EXPECT_FALSE(piece->gameObject()->activeSelf());
    EXPECT_EQ(piece->transform()->parent(), root);
    // Set up once, with a bar of its own that stays hidden with it.
    ASSERT_NE(piece->GetHpBar(), nullptr);
    EXPECT_NE(piece->GetHpBar(), parent->GetHpBar());
    EXPECT_FALSE(piece->GetHpBar()->gameObject()->activeSelf());
  }
  EXPECT_NE(parent->ChildList[0].get(), parent->ChildList[1].get());
  // One bar for her and one for each listed enemy: meeting the pieces again
  // under the enemy root made no second set.
  std::vector<HPBar*> bars;
  engine::World::Get().FindObjectsOfType(bars, true);
  EXPECT_EQ(bars.size(), 4u);
  // The pieces are nearer to her, but hidden: she aims at the splitter.
  EXPECT_EQ(s->FindNearestEnemy(), parent);

  Kill(parent);
  for (const auto& piece : parent->ChildList) {
    EXPECT_TRUE(piece->gameObject()->activeSelf());
    EXPECT_EQ(piece->CurrentHp(), SOLID);
  }
  EXPECT_NE(s->FindNearestEnemy(), nullptr);
  RunSeconds(0.5);
  EXPECT_FALSE(s->IsGoalStage()) << "the pieces are out and alive";

  Kill(parent->ChildList[0].get());
  RunSeconds(0.5);
  EXPECT_FALSE(s->IsGoalStage()) << "one piece still stands";
  Kill(parent->ChildList[1].get());
  RunSeconds(0.2);
  EXPECT_TRUE(s->IsGoalStage());
}

TEST_F(SplitterStage, AFloorWithAHiddenPieceLeftIsNotClearedEvenWithEveryShownEnemyDown) {
  // The pieces never came out (their splitter is down but they were never
  // shown): they still have hit points, so the floor stays shut.
  WriteFloor(1, kOneSplitter);
  StageController* s = Play(1);
  ASSERT_NE(s, nullptr);
  auto* parent = dynamic_cast<TestSplitter*>(s->Enemys()[0]);
  ASSERT_NE(parent, nullptr);
  parent->ChildList.clear();  // dies without splitting
  Kill(parent);
  RunSeconds(0.5);
  EXPECT_EQ(s->FindNearestEnemy(), nullptr);
  EXPECT_FALSE(s->IsGoalStage());
}

// A boss floor (chapter 1 area 1 ends on one) with a spawner that sends
// pack splitters; the guard keeps the floor from clearing when the boss and
// a wave are down.
Json Spawner(const char* enemy) {
  return Json::array({{{"name", "Spawner"},
                       {"position", {1.0, 0.0, 2.0}},
                       {"components", Json::array({{{"type", "GimmickEnemySpawn"},
                                                    {"_startDelayTime", 0.5},
                                                    {"_spawnWaitTime", 0.5},
                                                    {"_spawnEnemyList", Json::array({enemy})}}})}}});
}

constexpr const char* kBossFloor = R"(size 5 6
layout
|#####|
|#.G.#|
|#.b.#|
|#..a#|
|#.P.#|
|#####|
place
b TestBoss
a TestSplitter MAX_HP=1000000
)";

TEST_F(SplitterStage, TheSpawnerWaitsWhileASpawnedSplittersPiecesAreOutAndStopsWithTheBoss) {
  WriteFloor(6, kBossFloor, Spawner("Prefabs/Enemy/TestSplitterPack"));
  StageController* s = Play(6);
  ASSERT_NE(s, nullptr);
  auto* spawner = engine::World::Get().FindObjectOfType<GimmickEnemySpawn>();
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->SpawnEnemy(), nullptr);
  RunSeconds(0.7);
  auto* first = dynamic_cast<TestSplitter*>(spawner->SpawnEnemy());
  ASSERT_NE(first, nullptr);
  // At the spawner, with its pieces listed after it and taken out of it.
  EXPECT_NEAR(first->transform()->position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(first->transform()->position().z, 2.0f, 1e-4f);
  ASSERT_EQ(first->ChildList.size(), 2u);
  for (const auto& piece : first->ChildList) {
    EXPECT_TRUE(Listed(s, piece.get()));
    EXPECT_EQ(piece->transform()->parent(), s->GetEnemyParent());
  }

  // Its body is gone but its pieces are out: no new spawn, however long.
  Kill(first);
  RunSeconds(2.0);
  EXPECT_EQ(spawner->SpawnEnemy(), first);
  Kill(first->ChildList[0].get());
  RunSeconds(2.0);
  EXPECT_EQ(spawner->SpawnEnemy(), first);
  Kill(first->ChildList[1].get());
  RunSeconds(0.7);
  EXPECT_NE(spawner->SpawnEnemy(), first);
  EXPECT_NE(spawner->SpawnEnemy(), nullptr);

  // The boss down: the next attempt ends the spawner for good.
  Kill(s->Enemys()[0]);
  Kill(spawner->SpawnEnemy());
  for (const auto& piece : dynamic_cast<TestSplitter*>(spawner->SpawnEnemy())->ChildList) Kill(piece.get());
  EnemyBase* last = spawner->SpawnEnemy();
  RunSeconds(1.0);
  EXPECT_FALSE(spawner->IsRunning());
  EXPECT_EQ(spawner->SpawnEnemy(), last);
}

TEST_F(SplitterStage, ASpawnerOnAFloorWithoutABossStopsAtItsFirstAttempt) {
  WriteFloor(5, R"(size 5 6
layout
|#####|
|#.G.#|
|#.a.#|
|#...#|
|#.P.#|
|#####|
place
a TestSplitter MAX_HP=1000000
)",
             Spawner("Prefabs/Enemy/TestSplitterPack"));
  StageController* s = Play(5);
  ASSERT_NE(s, nullptr);
  auto* spawner = engine::World::Get().FindObjectOfType<GimmickEnemySpawn>();
  ASSERT_NE(spawner, nullptr);
  RunSeconds(1.0);
  EXPECT_FALSE(spawner->IsRunning());
  EXPECT_EQ(spawner->SpawnEnemy(), nullptr);
  EXPECT_EQ(s->Enemys().size(), 3u);
}

}  // namespace
}  // namespace pomra
