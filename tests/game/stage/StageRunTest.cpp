// Whole runs over small floors without enemies: each floor is cleared on its
// first playing frame, and the test walks the heroine into the goal.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/data/SaveDataManager.h"
#include "game/frame/PomraRandom.h"
#include "game/frame/SceneManager.h"
#include "game/frame/UpdateManager.h"
#include "game/ui/kit/CommonUI.h"
#include "game/enemy/EnemyBase.h"
#include "game/player/PlayerController.h"
#include "game/skill/SkillGetDialog.h"
#include "game/stage/GoalObject.h"
#include "game/stage/StageController.h"
#include "game/stage/StageObject.h"
#include "game/stage/StageRunRecord.h"
#include "game/stage/StageRunSummary.h"
#include "game/stage/StageSceneInfo.h"
#include "game/ui/home/Story.h"
#include "game/ui/hud/BossHpBar.h"
#include "game/ui/hud/GameOverDialog.h"
#include "game/ui/hud/PauseDialog.h"
#include "game/ui/hud/StageUI.h"
#include "game/ui/hud/ResultDialog.h"
#include "tests/game/GameUiFixture.h"

namespace pomra {
namespace {

// Shared ground for every run test here. SetUp writes the stage scene and small floors, Start or
// StartWithHeroine requests the scene change, and RunUntilLeft drives frames until the controller
// is gone. Tests act from the per-frame callback while the stage lives, then judge the save data,
// the kept summary and the copied record.
class StageRunTest : public testing::GameUiTest {
 protected:
  void SetUp() override {
    GameUiTest::SetUp();
    // The plain stage scene has a bare Player object without a heroine component, which is enough
    // for runs that only need a transform to move into the goal.
    WriteResource("Scenes/StageTest.json",
                  R"({"name": "StageTest", "objects": [
                       {"name": "StageController", "components": [{"type": "StageController", "_playerController": "#Player"}]},
                       {"name": "Player"},
                       {"name": "StageUI", "template": "Prefabs/UI/StageUI"}]})");
    // Floors 1 to 4 make up the whole tutorial area, so a run started at floor 1 can go through to
    // its area clear.
    for (int floor = 1; floor <= 4; ++floor) WriteFloor(0, 1, floor);
    // The last floors of an ordinary area and of the one that ends the story.
    WriteFloor(1, 1, 6);
    WriteFloor(3, 3, 10);
    WriteResource("Scenes/Before.json", R"({"name": "Before", "objects": [{"name": "Nothing"}]})");
    // A neutral scene is current before the run starts, so every test enters the stage through a
    // real scene change.
    ASSERT_TRUE(engine::Scenes::LoadNow("Before"));
    engine::Application::Frame();
  }

  bool WithSounds() const override { return false; }

  // A floor with a start, a goal five metres ahead and the given enemy
  // objects (none: it is cleared on arrival).
  void WriteFloor(int chapter, int area, int stageId, const std::string& enemies = "") {
    // The name carries three zero-padded numbers, so chapter 1, area 1, floor 6 becomes
    // stg001_001_006. Writing the same floor again in a test replaces the one SetUp made.
    char name[32];
    std::snprintf(name, sizeof name, "stg%03d_%03d_%03d", chapter, area, stageId);
    // The enemies text is spliced into the EnemyRoot child array as it stands, so it must be empty
    // or a comma-separated run of JSON objects without a trailing comma.
    WriteResource(std::string("Scenes/") + name + ".json",
                  R"({"name": ")" + std::string(name) + R"(", "objects": [{"name": "StageObject",
                     "components": [{"type": "StageObject", "_playerPosition": "#Start", "_enemyRoot": "#EnemyRoot", "_goal": "#Goal"}],
                     "children": [{"name": "Start"}, {"name": "EnemyRoot", "children": [)" + enemies + R"(]},
                                  {"name": "Goal", "position": [0, 0, 5], "components": [{"type": "GoalObject"}]}]}]})");
  }

  SaveData& Save() { return SaveDataManager::Data(); }
  // An exit before this record exists leads to the title and leaves the exit counter alone, so
  // tests about going home or about the counter call this first.
  void ClearTutorial() { Save().StageClear.Update(0, 1, 4, ClearRank::S); }

  void Start(std::shared_ptr<const StageSceneInfo> info) {
    SceneManager::Instance()->ChangeScene("StageTest", std::move(info));
  }
  // The same run with the real heroine, for what needs her hit points or enemies that see her.
  void StartWithHeroine(std::shared_ptr<const StageSceneInfo> info) {
    // Only the Player entry differs from the plain scene: it comes from the player prefab, so
    // GetPlayerController gives a heroine who can take damage.
    WriteResource("Scenes/StageHeroine.json",
                  R"({"name": "StageHeroine", "objects": [
                       {"name": "StageController", "components": [{"type": "StageController", "_playerController": "#Player"}]},
                       {"name": "Player", "template": "Prefabs/Player/Player"},
                       {"name": "StageUI", "template": "Prefabs/UI/StageUI"}]})");
    SceneManager::Instance()->ChangeScene("StageHeroine", std::move(info));
  }

  // Frames until the run has left its scene (or `seconds` have passed),
  // keeping the run's record as it last stood; calls `each` every frame
  // the stage exists. Stories are read to their end and the result is
  // closed, as a player would, unless the test says otherwise.
  template <class Fn>
  void RunUntilLeft(double seconds, Fn&& each) {
    // The controller does not exist in the first frames after a start, so its absence ends the
    // loop only once it has been seen.
    bool seen = false;
    // Time is counted as 30 frames a second, so 20 seconds allow 600 frames. Running out of time
    // returns quietly, and the caller has to check that the run got where it should.
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
      engine::Application::Frame();
      if (StageController::HasInstance()) {
        seen = true;
        StageController* s = StageController::Instance();
        // Copied before the callback runs, so a callback that reads `record` sees this frame's
        // state, and the last copy outlives the controller.
        record = s->Record();
        // The callback comes before the automatic story tap, result close and walk into the goal,
        // so it sees each screen before the helper acts on it.
        each(s);
        // Next is called once a frame for as long as a story exists, which pages through it
        // without the test knowing its length.
        if (readStories)
          if (Story* story = engine::World::Get().FindObjectOfType<Story>()) story->Next();
        if (closeResult)
          if (ResultDialog* result = engine::World::Get().FindObjectOfType<ResultDialog>()) result->Close();
        // Into the open goal, as the heroine would walk.
        if (s->CurrentState() == StageController::State::Playing && s->IsGoalStage() && s->CurrentStageObject())
          if (GoalObject* goal = s->CurrentStageObject()->Goal())
            s->PlayerTransform()->set_position(goal->TriigerTarget()->position());
      } else if (seen) {
        return;
      }
    }
  }
  void RunUntilLeft(double seconds) {
    RunUntilLeft(seconds, [](StageController*) {});
  }

  // A copy, because the controller goes away with its scene and most checks are made afterwards.
  StageRunRecord record;
  // Cleared by a test that wants to tap through the stories itself or leave one standing; the
  // floor change waits while a story is up.
  bool readStories = true;
  // Cleared by a test that needs the result to stay on screen, since closing it is what sends a
  // cleared run home.
  bool closeResult = true;
};

TEST_F(StageRunTest, FloorsWithoutEnemiesAreClearedAtOnceAndTheTutorialEndsAtHome) {
  Start(std::make_shared<StageSceneInfo>(0, 1, 1));
  int clearedOnArrival = 0;
  RunUntilLeft(20, [&](StageController* s) {
    // This counts frames rather than floors, as a cleared floor can stay in Playing for several
    // frames. That is why the check below asks for at least one and not for four.
    if (s->CurrentState() == StageController::State::Playing && s->IsGoalStage()) ++clearedOnArrival;
  });
  EXPECT_GE(clearedOnArrival, 1);
  EXPECT_EQ(KeptStageRunSummary().floorsCleared, 4);
  EXPECT_EQ(KeptStageRunSummary().floor, 4);  // the last floor, not one past it
  EXPECT_EQ(KeptStageRunSummary().result, "clear");
  // One heal draw on every floor, enemies or not, so the seeded sequence
  // advances the same way whatever a floor holds.
  EXPECT_EQ(record.healDraws, 4);
  EXPECT_TRUE(Save().StageClear.IsClearTutorial());
  EXPECT_EQ(Save().StageClear.Get(0, 1)->Rank, ClearRank::S);
  EXPECT_FALSE(Save().StagePause.IsPaused());
  EXPECT_FALSE(record.wentThroughAd);  // chapter 0 goes home without a video
  // The run has left its stage, but the next scene still needs time to arrive before its name can
  // be read.
  RunSeconds(1.0);
  EXPECT_EQ(GameSummaryScene(), "Home");
}

// A closing story plays when it is new or when the setting asks for repeats. Only a story already
// read, with the setting off, is skipped.
struct StoryCase {
  const char* name;
  bool storySetting;
  bool alreadyRead;
  bool closingStoryPlays;
};

class StageStorySetting : public StageRunTest, public ::testing::WithParamInterface<StoryCase> {};

TEST_P(StageStorySetting, DecidesWhetherARereadStoryPlays) {
  Save().User.Story = GetParam().storySetting;
  if (GetParam().alreadyRead) Save().User.AddReadStory(1001);  // the tutorial boss floor's closing story
  Start(std::make_shared<StageSceneInfo>(0, 1, 1));
  RunUntilLeft(20);
  const auto& played = record.storiesPlayed;
  // Stops here on an empty list, because front() below would have nothing to return.
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.front(), 1201);  // the opening plays on every start of the tutorial
  EXPECT_EQ(std::count(played.begin(), played.end(), 1001), GetParam().closingStoryPlays ? 1 : 0);
  EXPECT_TRUE(Save().User.IsReadStory(1001));
  EXPECT_FALSE(Save().User.IsReadStory(1201));  // the opening is never marked read
}

INSTANTIATE_TEST_SUITE_P(Cases, StageStorySetting,
                         ::testing::Values(StoryCase{"NewStoryPlays", false, false, true},
                                           StoryCase{"ReadStorySkippedWithSettingOff", false, true, false},
                                           StoryCase{"ReadStoryPlaysWithSettingOn", true, true, true}),
                         [](const ::testing::TestParamInfo<StoryCase>& p) { return std::string(p.param.name); });

// The callback does the tapping itself, so it can time how long a story object survives its last
// tap. `ending` holds the id of the story just finished, with 0 for none, and `sinceTap` counts
// the frames it is still found after that.
TEST_F(StageRunTest, AStoryHoldsTheFloorChangeUntilItIsReadAndFadesOnlyWhereAsked) {
  readStories = false;
  Start(std::make_shared<StageSceneInfo>(0, 1, 1));
  // Frames each story's view stayed up after the tap that finished it.
  std::map<int32_t, int> lingered;
  int32_t ending = 0;
  int sinceTap = 0;
  bool playedUnderAStory = false;
  RunUntilLeft(30, [&](StageController* s) {
    Story* story = engine::World::Get().FindObjectOfType<Story>();
    if (story) {
      playedUnderAStory = playedUnderAStory || s->CurrentState() == StageController::State::Playing;
      // Counted before the tap is handled, so the frame of the finishing tap resets the count to 0
      // and the next frame that still finds the story makes it 1.
      ++sinceTap;
      if (!story->IsFinished()) {
        story->Next();
        // The record was copied just before this callback, so its last entry is the story now on
        // screen.
        if (story->IsFinished()) ending = record.storiesPlayed.back(), sinceTap = 0;
      }
    } else if (ending) {
      // The story object is gone, so the count is final. Resetting `ending` keeps later frames
      // without a story from overwriting it.
      lingered[ending] = sinceTap;
      ending = 0;
    }
  });
  EXPECT_FALSE(playedUnderAStory);
  // One entry for the opening, 1201, and one for the closing story, 1001. The exact size also
  // shows that no other story was finished on the way.
  ASSERT_EQ(lingered.size(), 2u);
  // The opening fades its last page out (0.3 s); the boss floor's closing
  // story goes at the tap.
  EXPECT_GE(lingered[1201], 8);
  EXPECT_LE(lingered[1001], 1);
  EXPECT_EQ(KeptStageRunSummary().result, "clear");
}

TEST_F(StageRunTest, AClearedRunWaitsAtTheResultAndItsCloseGoesHome) {
  ClearTutorial();
  closeResult = false;
  Start(std::make_shared<StageSceneInfo>(0, 1, 1));
  ResultDialog* shown = nullptr;
  // Nobody closes the result, so this uses up its full 25 seconds. That long wait is the evidence
  // that a cleared run does not leave by itself.
  RunUntilLeft(25, [&](StageController* s) {
    // The pointer can be kept across frames and used after the loop because the dialog stays open
    // until the test closes it.
    if (!shown) shown = engine::World::Get().FindObjectOfType<ResultDialog>();
    if (shown) {
      EXPECT_EQ(s->CurrentState(), StageController::State::Clear);
    }
  });
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(StageController::HasInstance());  // nothing but the close leaves
  EXPECT_EQ(shown->TotalRank(), ClearRank::S);
  EXPECT_EQ(shown->LitStars(), 3);
  shown->Close();
  RunSeconds(1.0);
  EXPECT_EQ(GameSummaryScene(), "Home");
  EXPECT_EQ(KeptStageRunSummary().result, "clear");
}

// `snapshotFloor` is only compared when `snapshot` is true; the ordinary floor passes 0 as a
// filler.
struct ChoiceCase {
  const char* name;
  int32_t floor;
  bool snapshot;
  int32_t snapshotFloor;
};

class StageSkillChoice : public StageRunTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Floors 1 and 2 of the tutorial are ordinary, floor 3 a checkpoint.
TEST_P(StageSkillChoice, OnACheckpointFloorWritesTheSnapshotAfterTheChoice) {
  Start(std::make_shared<StageSceneInfo>(0, 1, 1));
  bool chosen = false;
  SaveStagePauseData after;
  RunUntilLeft(20, [&](StageController* s) {
    // Waits for the open goal as well as for Playing, because with enemies still standing a
    // snapshot would have to name the current floor instead of the next.
    if (chosen || StageController::Floor() != GetParam().floor || !s->IsGoalStage() ||
        s->CurrentState() != StageController::State::Playing)
      return;
    chosen = true;
    // A checkpoint floor already has a snapshot from its start. Dropping it means that whatever is
    // found after the choice was written by the choice.
    Save().StagePause.Clear();
    SkillGetDialog* draw = SkillGetDialog::Open({SkillType::MultiShot, SkillType::Shield, SkillType::HpBoost},
                                                [](SkillType) {}, nullptr, 0, true);
    ASSERT_NE(draw, nullptr);
    draw->Decide();
    // Copied at once, because the run goes on to clear the area and that drops the saved snapshot.
    after = Save().StagePause;
  });
  // Without this, a floor that was never reached would leave `after` empty and the ordinary case
  // would pass for the wrong reason.
  ASSERT_TRUE(chosen);
  EXPECT_EQ(after.IsPaused(), GetParam().snapshot);
  // Her enemies are down and the goal is open: a resume starts on the next floor.
  if (GetParam().snapshot) {
    EXPECT_EQ(after.Floor, GetParam().snapshotFloor);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StageSkillChoice,
                         ::testing::Values(ChoiceCase{"OrdinaryFloorWritesNothing", 2, false, 0},
                                           ChoiceCase{"CheckpointNamesTheNextFloor", 3, true, 4}),
                         [](const ::testing::TestParamInfo<ChoiceCase>& p) { return std::string(p.param.name); });

// The last two fields default to a retirement, so only the game over row has to spell them out.
struct ExitCase {
  const char* name;
  int counterBefore;
  int counterAfter;
  bool throughAd;
  StageController::ExitState how = StageController::ExitState::Retire;
  const char* result = "retire";
};

class StageExitCounter : public StageRunTest, public ::testing::WithParamInterface<ExitCase> {};

// The counter goes 0 to 1 and 1 to 2 without a video; the third exit shows it and sets the counter
// back to 0. A game over moves the same counter.
TEST_P(StageExitCounter, EveryThirdRetirementShowsTheVideo) {
  ClearTutorial();
  Save().User.ExitAdCounter = GetParam().counterBefore;
  Start(std::make_shared<StageSceneInfo>(0, 1, 1));
  bool left = false;
  RunUntilLeft(10, [&](StageController* s) {
    // `left` keeps Exit to a single call, since the callback may still run on later frames before
    // the scene is gone, and a second exit would blur the count.
    if (!left && s->CurrentState() == StageController::State::Playing) {
      left = true;
      s->Exit(GetParam().how);
    }
  });
  ASSERT_TRUE(left);
  EXPECT_EQ(Save().User.ExitAdCounter, GetParam().counterAfter);
  EXPECT_EQ(record.wentThroughAd, GetParam().throughAd);
  EXPECT_EQ(KeptStageRunSummary().result, GetParam().result);
  RunSeconds(1.0);
  EXPECT_EQ(GameSummaryScene(), "Home");
}

INSTANTIATE_TEST_SUITE_P(Cases, StageExitCounter,
                         ::testing::Values(ExitCase{"First", 0, 1, false}, ExitCase{"Second", 1, 2, false},
                                           ExitCase{"Third", 2, 0, true},
                                           ExitCase{"AGameOverCountsToo", 2, 0, true, StageController::ExitState::GameOver,
                                                    "gameover"}),
                         [](const ::testing::TestParamInfo<ExitCase>& p) { return std::string(p.param.name); });

TEST_F(StageRunTest, AtZeroHitPointsTheGameOverDialogLeavesTheRun) {
  ClearTutorial();
  Save().StagePause.Chapter = 0;  // a snapshot the game over must drop
  // The bare Player object has no hit points to lose, so this run needs the prefab heroine.
  StartWithHeroine(std::make_shared<StageSceneInfo>(0, 1, 2));
  GameOverDialog* shown = nullptr;
  bool struck = false;
  RunUntilLeft(20, [&](StageController* s) {
    PlayerController* heroine = s->GetPlayerController();
    // A failed assertion returns from this callback only. The frame loop carries on, and the
    // checks after it still run.
    ASSERT_NE(heroine, nullptr);
    if (!struck && s->CurrentState() == StageController::State::Playing) {
      struck = true;
      // Ten times her maximum brings her to zero in one blow, whatever her starting hit points
      // are.
      heroine->OnDamage(heroine->MaxHp() * 10, {}, false, nullptr, true);
    }
    // The assignment sits inside the condition, so the block runs once, on the first frame the
    // dialog is found. Retire is then the only way out that the test takes.
    if (!shown && (shown = engine::World::Get().FindObjectOfType<GameOverDialog>())) {
      EXPECT_EQ(s->CurrentState(), StageController::State::GameOver);
      EXPECT_FALSE(Save().StagePause.IsPaused());
      shown->Retire();
    }
  });
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(KeptStageRunSummary().result, "gameover");
  RunSeconds(1.0);
  EXPECT_EQ(GameSummaryScene(), "Home");
}

struct BossCase {
  const char* name;
  int32_t floor;
  bool gauge;
};

class StageBossGauge : public StageRunTest, public ::testing::WithParamInterface<BossCase> {
 protected:
  bool WithSounds() const override { return true; }  // and the generated models the enemies are made of
};

// Chapter 1 area 1: floor 6 is its boss floor, floor 5 an ordinary one.
TEST_P(StageBossGauge, ABossFloorHandsItsEnemiesToTheGauge) {
  // Two objects for the EnemyRoot array, a boss and an ordinary guard, so the gauge checks can
  // tell a sum over the whole floor from the boss alone.
  const std::string enemies =
      R"({"name": "Boss", "template": "Prefabs/Enemy/EnemySoldierBoss", "position": [0, 0, 12]},
         {"name": "Guard", "template": "Prefabs/Enemy/EnemySoldier", "position": [3, 0, 10]})";
  // For floor 6 this replaces the empty floor from SetUp; floor 5 exists only through this call.
  WriteFloor(1, 1, GetParam().floor, enemies);
  ClearTutorial();
  StartWithHeroine(std::make_shared<StageSceneInfo>(1, 1, GetParam().floor));
  StageController* stage = nullptr;
  // Up to 300 frames, about 10 seconds. RunUntilLeft would go on until the run is over, while the
  // checks below need the stage alive and in play.
  for (int i = 0; i < 300 && !stage; ++i) {
    engine::Application::Frame();
    if (StageController::HasInstance() && StageController::Instance()->CurrentState() == StageController::State::Playing)
      stage = StageController::Instance();
    // An unread story holds the stage back from Playing, so each one is tapped through while
    // waiting.
    if (Story* story = engine::World::Get().FindObjectOfType<Story>()) story->Next();
  }
  ASSERT_NE(stage, nullptr);
  ASSERT_EQ(stage->Enemys().size(), 2u);
  BossHpBar* gauge = StageUI::Instance()->BossHpBar();
  ASSERT_NE(gauge, nullptr);
  EXPECT_EQ(gauge->HasList(), GetParam().gauge);
  EXPECT_EQ(gauge->gameObject()->activeSelf(), GetParam().gauge);
  // The gauge takes the place of the experience bar.
  EXPECT_EQ(StageUI::Instance()->ExpBar()->gameObject()->activeSelf(), !GetParam().gauge);
  if (GetParam().gauge) {
    int32_t maxHp = 0;
    // The expected maximum adds up both enemies, so a gauge that only followed the boss would fall
    // short of it.
    for (const EnemyBase* e : stage->Enemys()) maxHp += e->MaxHp();
    EXPECT_GT(maxHp, 0);
    EXPECT_EQ(gauge->MaxHp(), maxHp);
    EXPECT_FLOAT_EQ(gauge->Value(), 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StageBossGauge,
                         ::testing::Values(BossCase{"BossFloor", 6, true}, BossCase{"OrdinaryFloor", 5, false}),
                         [](const ::testing::TestParamInfo<BossCase>& p) { return std::string(p.param.name); });

// `at` is the state in which the game quits. The counter starts at 1, so 2 means the quit was
// counted and 1 that it was not.
struct QuitCase {
  const char* name;
  StageController::State at;
  int counterAfter;
};

class StageQuit : public StageRunTest, public ::testing::WithParamInterface<QuitCase> {};

// A phone that kills the game mid-run counts like a retirement; once the
// area is cleared it does not.
TEST_P(StageQuit, CountsTowardsTheExitVideoUnlessTheAreaIsCleared) {
  ClearTutorial();
  Save().User.ExitAdCounter = 1;
  closeResult = false;
  Start(std::make_shared<StageSceneInfo>(0, 1, 1));
  bool quit = false;
  RunUntilLeft(20, [&](StageController* s) {
    // Quits on the first frame the wanted state is seen. `quit` is set before the call, so later
    // frames of the loop cannot quit a second time.
    if (quit || s->CurrentState() != GetParam().at) return;
    quit = true;
    engine::Application::Quit();
  });
  ASSERT_TRUE(quit);
  EXPECT_EQ(Save().User.ExitAdCounter, GetParam().counterAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, StageQuit,
                         ::testing::Values(QuitCase{"WhilePlaying", StageController::State::Playing, 2},
                                           QuitCase{"AtTheResult", StageController::State::Clear, 1}),
                         [](const ::testing::TestParamInfo<QuitCase>& p) { return std::string(p.param.name); });

// Each run starts directly on the last floor of its area, which must be one of the floors SetUp
// writes, so a single floor is enough to clear it.
struct ClearExitCase {
  const char* name;
  int32_t chapter, area, lastFloor;
  bool throughAd;
  bool ending;
};

class StageClearExit : public StageRunTest, public ::testing::WithParamInterface<ClearExitCase> {};

TEST_P(StageClearExit, GoesHomeTheWayItsAreaAsks) {
  ClearTutorial();
  const ClearExitCase& c = GetParam();
  Start(std::make_shared<StageSceneInfo>(c.chapter, c.area, c.lastFloor));
  RunUntilLeft(30);
  EXPECT_EQ(KeptStageRunSummary().result, "clear");
  // The clear credited the run's gold with its rank bonus once; the tutorial,
  // without a mission row, credits nothing.
  EXPECT_GT(KeptStageRunSummary().runGold, 0);
  // Comparing for equality catches a second credit: the saved gold would then be more than the
  // run's own total.
  EXPECT_EQ(Save().User.Gold, c.chapter == 0 ? 0 : KeptStageRunSummary().runGold);
  EXPECT_EQ(record.wentThroughAd, c.throughAd);
  const auto& played = record.storiesPlayed;
  // 1202 is the ending. Only chapter 3, area 3 plays it, and that run goes home without the video
  // that an ordinary area such as 1-1 passes through.
  EXPECT_EQ(std::count(played.begin(), played.end(), 1202), c.ending ? 1 : 0);
  RunSeconds(1.0);
  EXPECT_EQ(GameSummaryScene(), "Home");
}

INSTANTIATE_TEST_SUITE_P(Cases, StageClearExit,
                         ::testing::Values(ClearExitCase{"TheTutorialGoesStraightHome", 0, 1, 4, false, false},
                                           ClearExitCase{"AnAreaGoesThroughTheVideo", 1, 1, 6, true, false},
                                           ClearExitCase{"TheLastAreaPlaysTheEndingInstead", 3, 3, 10, false, true}),
                         [](const ::testing::TestParamInfo<ClearExitCase>& p) { return std::string(p.param.name); });

// ClearTutorial is left out on purpose here: with no clear on record, the same kind of exit that
// otherwise goes home leads to the title.
TEST_F(StageRunTest, LeavingBeforeTheTutorialIsClearedGoesToTheTitle) {
  Start(std::make_shared<StageSceneInfo>(0, 1, 1));
  bool left = false;
  RunUntilLeft(10, [&](StageController* s) {
    if (!left && s->CurrentState() == StageController::State::Playing) {
      left = true;
      s->Exit(StageController::ExitState::GameOver);
    }
  });
  RunSeconds(1.0);
  EXPECT_EQ(GameSummaryScene(), "Title");
  EXPECT_EQ(Save().User.ExitAdCounter, 0);  // the title path counts no exit
}

// Two runs are compared on floor 3: one played straight through from floor 1, and one resumed from
// the snapshot the first left there. Equal random counts at the same point mean that the resume
// takes up the draws where the snapshot had them.
TEST_F(StageRunTest, TheCheckpointSnapshotNamesItsFloorAndAResumeRepeatsTheDraws) {
  engine::Application::Frame();
  uint32_t uninterruptedCount = 0;
  // Starts at -1, which no run can report, so a floor that was never reached cannot look like a
  // match.
  int32_t uninterruptedCleared = -1;
  SaveStagePauseData snapshot;
  Start(std::make_shared<StageSceneInfo>(0, 1, 1));
  RunUntilLeft(20, [&](StageController* s) {
    // The snapshot doubles as the flag: once it is filled, later frames on floor 3 no longer
    // overwrite the three values.
    if (StageController::Floor() == 3 && s->CurrentState() == StageController::State::Playing && !snapshot.IsPaused()) {
      snapshot = Save().StagePause;
      uninterruptedCount = PomraRandom::GetInstance()->Count();
      uninterruptedCleared = s->FloorsCleared();
    }
  });
  ASSERT_TRUE(snapshot.IsPaused());
  EXPECT_EQ(snapshot.Chapter, 0);
  EXPECT_EQ(snapshot.Floor, 3);
  // The area clear drops it again.
  EXPECT_FALSE(Save().StagePause.IsPaused());

  RunSeconds(1.0);
  // The first run ended in an area clear, which dropped the saved snapshot, so it is put back as
  // it would stand after an interrupted run.
  Save().StagePause = snapshot;
  uint32_t resumedCount = 0;
  int32_t resumedCleared = -1;
  Start(std::make_shared<StageSceneInfo>(snapshot));
  RunUntilLeft(20, [&](StageController* s) {
    // A count of 0 means not sampled yet. Every floor makes a heal draw, so the count is above 0
    // by floor 3 and only the first matching frame is taken.
    if (StageController::Floor() == 3 && s->CurrentState() == StageController::State::Playing && resumedCount == 0) {
      resumedCount = PomraRandom::GetInstance()->Count();
      resumedCleared = s->FloorsCleared();
    }
  });
  EXPECT_EQ(resumedCount, uninterruptedCount);
  // The run's tallies go on from the snapshot, not from nothing: floors 1
  // and 2 before it, and floor 3, empty, cleared on arrival.
  EXPECT_EQ(snapshot.FloorsCleared, 2);
  EXPECT_EQ(uninterruptedCleared, 3);
  EXPECT_EQ(resumedCleared, uninterruptedCleared);
}

TEST_F(StageRunTest, AFloorWithoutAStageRowEndsTheRunAtHomeWithOneError) {
  // Set up before the start, so the error is captured however early in the run it is logged.
  engine::LogCapture log;
  Start(std::make_shared<StageSceneInfo>(0, 1, 9));
  RunUntilLeft(10);
  RunSeconds(1.0);
  EXPECT_EQ(GameSummaryScene(), "Home");
  int errors = 0;
  for (const auto& line : log.lines())
    if (line.level == engine::LogLevel::Error && line.text.find("MasterStage has no row") != std::string::npos) ++errors;
  // Exactly one: an error repeated on every frame would fail here just as a missing one would. The
  // run ends at home although the tutorial is not cleared.
  EXPECT_EQ(errors, 1);
}

TEST_F(StageRunTest, FloorGoldRisesByTheGoldTalentOnce) {
  Start(std::make_shared<StageSceneInfo>(0, 1, 1));
  RunUntilLeft(10, [&](StageController* s) {
    if (s->CurrentState() != StageController::State::Playing) return;
    EXPECT_EQ(s->FixGoldBonus(250), 250);
    // The two lists run side by side, index and type for the same talent, so they are filled and
    // cleared together.
    Save().User.GetTalentIndexList = {3, 4};
    Save().User.GetTalentTypeList = {TalentType::MoneyBonus01, TalentType::MoneyBonus01};
    // The fraction is cut off and not rounded: rounding 37.5 up would give 288. Applying the bonus
    // a second time to 287 would give 330.
    EXPECT_EQ(s->FixGoldBonus(250), 287);  // 250 × 15 = 3750, × 0.01 = 37.5 → 37
    // The callback can run again before the stage is gone, and it begins by expecting 250 without
    // a bonus, so the talents have to be taken away again.
    Save().User.GetTalentIndexList.clear();
    Save().User.GetTalentTypeList.clear();
    s->Exit(StageController::ExitState::Retire);
  });
}

// The pause key: what Esc (and a phone's back key) does over each screen of a run.
enum class Cover { Nothing, SkillDraw, Story, Result, GameOver, LeftRun, ClearedArea };

// `cover` is what lies over the stage when the key is pressed, and `opens` whether the pause may
// appear. The floor is chosen to make that cover reachable.
struct PauseKeyCase {
  const char* name;
  Cover cover;
  int32_t chapter, floor;
  bool opens;
};

class StagePauseKey : public StageRunTest, public ::testing::WithParamInterface<PauseKeyCase> {
 protected:
  // Frames until `done` holds (stories read as a player would); false when time ran out.
  template <class Fn>
  bool PlayUntil(double seconds, Fn&& done) {
    // Unlike RunUntilLeft, this neither walks into the goal nor closes the result, so the stage
    // stands still in the state `done` asked for.
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
      engine::Application::Frame();
      if (!StageController::HasInstance()) continue;
      if (readStories)
        if (Story* story = engine::World::Get().FindObjectOfType<Story>()) story->Next();
      if (done(*StageController::Instance())) return true;
    }
    return false;
  }
  static bool Playing(StageController& s) { return s.CurrentState() == StageController::State::Playing; }

  // A key press as the window delivers it, read by the frame after.
  static void PressEscape() {
    // The release and a second frame belong to the press: without them the key would still be
    // down, and the next call would not be a new press.
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    engine::Application::Frame();
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    engine::Application::Frame();
  }
  // Also answers null when the stage's UI is gone, which can be the case after leaving the run.
  static PauseDialog* OpenPause() {
    return StageUI::HasInstance() ? StageUI::Instance()->CurrentPauseDialog() : nullptr;
  }
};

TEST_P(StagePauseKey, OpensOnlyOverPlay) {
  const PauseKeyCase& c = GetParam();
  ClearTutorial();
  auto info = std::make_shared<StageSceneInfo>(c.chapter, 1, c.floor);
  if (c.cover == Cover::GameOver) {
    StartWithHeroine(info);
  } else {
    Start(info);
  }
  ASSERT_TRUE(PlayUntil(10, Playing));
  // Valid only while the stage stands. After the exit case the reference is not used again, since
  // nothing past the key press reads it when no pause is expected.
  StageController& s = *StageController::Instance();
  SkillGetDialog* draw = nullptr;
  switch (c.cover) {
    case Cover::Nothing:
    // Nothing to set up: floor 6 is the last of area 1-1 and empty, so the area is already cleared
    // once play begins. Floor 1 is just as empty but has floors after it, and there the pause does
    // open.
    case Cover::ClearedArea:
      break;
    case Cover::SkillDraw:
      draw = SkillGetDialog::Open({SkillType::Shield}, [](SkillType) {}, nullptr, 0, true);
      ASSERT_NE(draw, nullptr);
      break;
    case Cover::Story:
      readStories = false;
      ASSERT_NE(Story::Create(1106, CommonUI::Instance()->StoryRoot(), false, false), nullptr);
      engine::World::Get().FindObjectOfType<Story>()->StartStory(nullptr);
      break;
    case Cover::Result:
      // Floor 4 is the tutorial's last, so stepping into its goal leads to the result and not to
      // another floor. PlayUntil does not walk her there, so the test moves her itself.
      s.PlayerTransform()->set_position(s.CurrentStageObject()->Goal()->TriigerTarget()->position());
      ASSERT_TRUE(PlayUntil(10, [](StageController&) { return engine::World::Get().FindObjectOfType<ResultDialog>(); }));
      break;
    case Cover::GameOver:
      s.GetPlayerController()->OnDamage(s.GetPlayerController()->MaxHp() * 10, {}, false, nullptr, true);
      ASSERT_TRUE(PlayUntil(5, [](StageController&) { return engine::World::Get().FindObjectOfType<GameOverDialog>(); }));
      break;
    case Cover::LeftRun:
      // No frame runs between the exit and the key press, so the key arrives while the run is on
      // its way out.
      s.Exit(StageController::ExitState::Retire);
      break;
  }
  PressEscape();
  ASSERT_EQ(OpenPause() != nullptr, c.opens);
  if (c.opens) {
    EXPECT_TRUE(OpenPause()->_retire->gameObject()->activeSelf());
    PressEscape();  // the same key closes it again
    EXPECT_EQ(OpenPause(), nullptr);
    EXPECT_FALSE(UpdateManager::Instance()->IsPause());
    EXPECT_EQ(s.CurrentState(), StageController::State::Playing);
  }
  // Only the skill draw case sets `draw`. It shows that the key and the button follow different
  // rules: the key opens nothing over a draw, the button does.
  if (draw) {
    // The HUD's button still pauses over a draw; the key closes that pause and the draw is back.
    StageUI::Instance()->OnPause();
    ASSERT_NE(OpenPause(), nullptr);
    PressEscape();
    EXPECT_EQ(OpenPause(), nullptr);
    EXPECT_TRUE(draw->gameObject()->activeInHierarchy());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StagePauseKey,
                         ::testing::Values(PauseKeyCase{"OverPlay", Cover::Nothing, 0, 1, true},
                                           PauseKeyCase{"OverASkillDraw", Cover::SkillDraw, 0, 1, false},
                                           PauseKeyCase{"OverAStory", Cover::Story, 0, 1, false},
                                           PauseKeyCase{"OverTheResult", Cover::Result, 0, 4, false},
                                           PauseKeyCase{"OverTheGameOver", Cover::GameOver, 0, 2, false},
                                           PauseKeyCase{"AfterLeavingTheRun", Cover::LeftRun, 0, 1, false},
                                           PauseKeyCase{"OnTheWalkOutOfAClearedArea", Cover::ClearedArea, 1, 6, false}),
                         [](const ::testing::TestParamInfo<PauseKeyCase>& p) { return std::string(p.param.name); });

TEST_F(StageRunTest, RetiringFromThePauseAfterTheAreaIsClearedCreditsItsGoldOnce) {
  ClearTutorial();
  Start(std::make_shared<StageSceneInfo>(1, 1, 6));
  bool retired = false;
  int32_t credited = 0;
  RunUntilLeft(10, [&](StageController* s) {
    // Waits for the short stretch in which the area is cleared but the heroine has not yet walked
    // into the goal. Floor 6 is empty, so this comes with the first playing frames.
    if (retired || s->CurrentState() != StageController::State::Playing || !s->IsClearChapter()) return;
    retired = true;
    // Read before the pause opens, so it holds what the clear itself credited. Retiring afterwards
    // must leave that amount unchanged.
    credited = Save().User.Gold;
    StageUI::Instance()->OnPause();  // the HUD's pause button
    ASSERT_NE(StageUI::Instance()->CurrentPauseDialog(), nullptr);
    StageUI::Instance()->CurrentPauseDialog()->Retire();
  });
  ASSERT_TRUE(retired);
  EXPECT_GT(credited, 0);
  EXPECT_EQ(Save().User.Gold, credited);
}

}  // namespace
}  // namespace pomra
