// The run's state routines: start-up, floor change, play, game over, clear.

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/audio/AudioManager.h"
#include "game/data/MasterDataManager.h"
#include "game/data/SaveDataManager.h"
#include "game/frame/GameDefine.h"
#include "game/frame/SceneManager.h"
#include "game/frame/UpdateManager.h"
#include "game/frame/Utils.h"
#include "game/stage/GoalObject.h"
#include "game/stage/StageControllerImpl.h"
#include "game/stage/StageEnemyLink.h"
#include "game/stage/StagePlayerLink.h"
#include "game/stage/StageSceneInfo.h"
#include "game/ui/home/Story.h"
#include "game/ui/kit/CommonUI.h"
#include "game/player/PlayerController.h"
#include "game/ui/hud/HPBar.h"
#include "game/ui/hud/ResultDialog.h"
#include "game/ui/hud/StageUI.h"
#include "engine/render/CameraComponent.h"

namespace pomra {

// Every wait below is a named object: g++ 12 destroys temporaries of a
// co_await expression twice when they own anything.

namespace {

constexpr float BGM_VOLUME = 0.1f;
constexpr float STAGE_FADE = 0.3f;

// None leaves the current music playing; it does not stop it.
void PlayBgm(SoundDefine::BgmType type) {
  if (type == SoundDefine::BgmType::None || !AudioManager::HasInstance()) return;
  AudioManager::Instance()->PlayBgm(type, nullptr, true, BGM_VOLUME);
}

void PoseAll() { UpdateManager::Instance()->PoseAll(); }
void ResumeAll() { UpdateManager::Instance()->ResumeAll(); }

// Fades and waits; without the common UI there is nothing to wait for.
engine::Routine Fade(bool toBlack, LoadingType type) {
  if (!CommonUI::HasInstance()) co_return;
  // The flag is shared with the callback, so a fade that reports late still writes to live memory
  // even if this routine has gone.
  auto done = std::make_shared<bool>(false);
  CommonUI::Instance()->PlayFade(toBlack, [done] { *done = true; }, STAGE_FADE, type);
  // The second condition ends the wait when the common UI disappears mid-fade, as its callback
  // might then not come.
  engine::WaitUntil faded{[done] { return *done || !CommonUI::HasInstance(); }};
  co_await faded;
}

}  // namespace

// Ids of 0 or below mean that no story is set. With user.Story on, a story already read plays
// again; with it off, an unread one plays once and is skipped after AddReadStory.
bool StageController::StoryShouldPlay(int32_t storyId) const {
  if (storyId <= 0) return false;
  const SaveUserData& user = SaveDataManager::Data().User;
  return user.Story || !user.IsReadStory(storyId);
}

void StageController::LeaveForMissingRow() {
  // The table decides which floors exist; a floor it does not know is a
  // broken run, not something to guess around.
  engine::Log::Error("[stagecontroller] MasterStage has no row for chapter " + std::to_string(Chapter()) + " area " +
                     std::to_string(AreaId()) + " floor " + std::to_string(_floorNum) + "; back to Home");
  // StageChangeRoutine tests this flag after the load and stops there, instead of going on to
  // create enemies while the scene changes.
  _impl->dataError = true;
  // Dropped so that the same unknown floor cannot be resumed again.
  SaveDataManager::Data().StagePause.Clear();
  if (SceneManager::HasInstance()) SceneManager::Instance()->ChangeScene(SceneName::HOME, nullptr);
}

// Sets the run up once: reads which run to start, seeds the generators, connects camera and UI,
// checks that the first floor exists, then hands over to StageChange. The snapshot values must be
// read before PomraRandom::Initialize, which takes the seed and draw count from them.
engine::Routine StageController::InitializeRoutine() {
  auto info = SceneManager::HasInstance() ? SceneManager::Instance()->GetSceneInfo<StageSceneInfo>() : nullptr;
  if (info) {
    _impl->chapter = info->Chapter();
    _impl->area = info->Area();
    _impl->startFloor = info->Floor();
    _impl->isPause = info->IsPause();
  } else {
    // Without scene info the run starts afresh at chapter 1, area 1, floor 1.
    engine::Log::Error("stageSceneInfoがない");
    _impl->chapter = 1;
    _impl->area = 1;
    _impl->startFloor = 1;
    _impl->isPause = false;
  }
  PlayerController* player = GetPlayerController();
  // The run is refused when both the controller and the player object are missing. An object
  // without a controller still starts, which is why the code below tests player each time.
  if (!player && !_impl->playerObject.get()) {
    engine::Log::Error("[stagecontroller] the Stage scene has no player; the run does not start");
    co_return;
  }
  const MasterTables& master = *MasterDataManager::Instance();
  _masterChapter = master.chapter.Get(Utils::GetResourceChapterID(Chapter()));
  // Chapter 0, area 1 gets no chapter music here; StageChangeRoutine starts the opening piece on
  // its floor 1 and the chapter's music after the story.
  if (!(Chapter() == 0 && AreaId() == 1) && _masterChapter) PlayBgm(_masterChapter->bgm);
  if (player) StagePlayerLink::Initialize(player);

  // A new run is seeded from the clock with both counts at 0. A resumed one replaces all three
  // values below, so its generators go on from the saved points.
  uint64_t seed = static_cast<uint64_t>(Utils::GetUnixTimeStamp());
  uint32_t globalCount = 0, playerCount = 0;
  if (_impl->isPause) {
    const SaveStagePauseData& pause = SaveDataManager::Data().StagePause;
    _gold = pause.Money;
    if (player) StagePlayerLink::ApplyPauseData(player, pause);
    seed = pause.RandomSeed;
    globalCount = pause.RandomCount;
    playerCount = pause.PlayerRandomCount;
    // Kills of the floors played before the snapshot; WritePauseData stores this figure again
    // while a floor is unfinished.
    _killsBefore = pause.Kills;
    _floorsCleared = pause.FloorsCleared;
  }
  PomraRandom::Initialize(seed, globalCount);
  // The player's generator shares the run's seed but has its own count, so its draws and the
  // stage's do not move each other's position.
  if (player) StagePlayerLink::SetRandParam(player, seed, playerCount);

  if (StageCameraController* cam = CameraContrller()) cam->Initialize(Chapter(), PlayerTransform());
  if (engine::GameObject* viewer = _impl->playerViewer.get()) viewer->SetActive(true);
  if (StageUI::HasInstance()) {
    StageUI* ui = StageUI::Instance();
    ui->Initialize(player, _impl->isPause);
    if (_impl->isPause) ui->SetMoney(_gold);
    if (player) {
      HPBar* bar = ui->CreateHpBar(engine::Camera::main(), player);
      ui->KeepHpBarOnTop(bar);
      player->SetHpBar(bar);
    }
  }

  _stageMax = master.stage.GetMaxFloorNum(Chapter(), AreaId());
  _floorNum = _impl->startFloor;
  engine::Log::Info("stagemax = " + std::to_string(_stageMax));
  // Tested before StageChange, which reads a floor above _stageMax as a finished area: with 10
  // floors, a start on floor 12 would otherwise go straight to Clear.
  if (!master.stage.Get(Chapter(), AreaId(), _floorNum)) {
    // Started on a floor the table does not know (a stale snapshot, a bad
    // start): not a clear, a broken run.
    LeaveForMissingRow();
    co_return;
  }

  // Gives the effect warm-up object a frame and 0.2 seconds of being active before it is switched
  // off.
  co_await engine::WaitForNextFrame{};
  co_await engine::WaitForSeconds{0.2};
  if (engine::GameObject* warm = _impl->effectWarmUp.get()) warm->SetActive(false);
  Change(State::StageChange);
}

engine::Routine StageController::StageChangeRoutine() {
  // The flag is false just once, on the first pass, which loads the start floor itself. A run
  // started on floor 5 loads 5 here, and the next pass steps to 6.
  if (_isFirstChangeStage) {
    _floorNum += 1;
  } else {
    _isFirstChangeStage = true;
  }
  PlayerController* player = GetPlayerController();
  if (player) StagePlayerLink::ChangeState(player, StagePlayerState::Stop);
  PoseAll();

  // _currentMasterStage is still the floor just left, because LoadFloorRoutine replaces it later;
  // reading the end story after the load would take the new floor's. On the first pass it is null
  // and there is no story.
  const int32_t endStory = _currentMasterStage ? _currentMasterStage->endStoryId : 0;
  const bool endPlays = StoryShouldPlay(endStory);
  if (endPlays) {
    _storyRoutine = engine::Routines::Start(this, StoryRoutine(endStory, false, false));
    engine::WaitWhile endStoryDone{[this] { return IsStoryPlaying(); }};
    co_await endStoryDone;
    // Marked after the wait, so leaving in the middle of the story keeps it unread.
    SaveDataManager::Data().User.AddReadStory(endStory);
  }
  // Needed before the branch below: the way to Clear returns without reaching the ResumeAll at the
  // end of this routine.
  ResumeAll();
  if (endPlays && CommonUI::HasInstance())
    CommonUI::Instance()->PlayFade(false, nullptr, STAGE_FADE, LoadingType::Loading);

  // On a 10-floor area, the goal of floor 10 has raised the count to 11 by now, which is how the
  // end of the area is recognised.
  if (_floorNum > _stageMax) {
    if (player) StagePlayerLink::ChangeState(player, StagePlayerState::Clear);
    co_await engine::WaitForNextFrame{};
    Change(State::Clear);
    co_return;
  }
  co_await engine::WaitForNextFrame{};
  // A screen that is already black is not faded out again, and floor 1 skips the fade-out
  // altogether.
  const bool black = CommonUI::HasInstance() && CommonUI::Instance()->IsFadeBlackCurrent();
  if (_floorNum >= 2 && !black) {
    engine::Routine fade = Fade(true, LoadingType::Fade);
    co_await std::move(fade);
  }

  engine::Routine load = LoadFloorRoutine();
  co_await std::move(load);
  // The load routine returns no value, so its failures are read from this flag. By then the change
  // to Home has been requested and there may be no floor to fill.
  if (_impl->dataError) co_return;

  // Where the generator stood before this floor's own draws (its enemies'
  // set-up, the heal carrier): a snapshot of the floor resumes from here, so
  // the resumed floor makes the very draws the uninterrupted one made.
  if (PomraRandom* r = PomraRandom::GetInstance()) _impl->floorStartRandomCount = r->Count();
  CreateEnemy();
  if (StageCameraController* cam = CameraContrller()) {
    if (!_enemys.empty()) {
      cam->StopClearAnim();
    } else {
      cam->PlayCearAnim(Chapter() != 0);
      if (player) StagePlayerLink::SetHpBarPosClear(player);
    }
  }
  // Has to follow CreateEnemy, since the carrier is picked from _enemys by their priorities.
  ChooseHealDrop();
  LogDraws("start");
  // The earlier pause was lifted before the load. This one holds the new floor still through the
  // stories and the fade-in, until the ResumeAll just before Playing.
  PoseAll();

  // The opening is not put through StoryShouldPlay or marked as read, so it plays whenever chapter
  // 0's floor 1 is entered.
  if (_currentMasterStage && _currentMasterStage->chapterId == 0 && _currentMasterStage->floor == 1) {
    PlayBgm(SoundDefine::BgmType::Op);
    _storyRoutine = engine::Routines::Start(this, StoryRoutine(GameDefine::OPENING_STORY, true, false));
    engine::Routine fade = Fade(false, LoadingType::Loading);
    co_await std::move(fade);
    engine::WaitWhile story{[this] { return IsStoryPlaying(); }};
    co_await story;
    if (_masterChapter) PlayBgm(_masterChapter->bgm);
  }

  const int32_t startStory = _currentMasterStage ? _currentMasterStage->startStoryId : 0;
  const bool startPlays = StoryShouldPlay(startStory);
  // Started while the screen is still dark, so the fade-in uncovers the story and not the bare
  // floor.
  if (startPlays) _storyRoutine = engine::Routines::Start(this, StoryRoutine(startStory, true, false));
  engine::Routine fadeIn = Fade(false, LoadingType::Loading);
  co_await std::move(fadeIn);
  engine::WaitWhile startStoryDone{[this] { return IsStoryPlaying(); }};
  co_await startStoryDone;
  if (startPlays) SaveDataManager::Data().User.AddReadStory(startStory);

  ResumeAll();
  Change(State::Playing);
}

// Replaces the standing floor in a fixed order: table row, old terrain, old floor scene, new floor
// scene, new terrain, then player, goal, UI and music. A missing row or a scene without a
// StageObject sets dataError and ends it early, so the caller must test that flag.
engine::Routine StageController::LoadFloorRoutine() {
  const MasterTables& master = *MasterDataManager::Instance();
  _currentMasterStage = master.stage.Get(Chapter(), AreaId(), _floorNum);
  if (!_currentMasterStage) {
    LeaveForMissingRow();
    co_return;
  }
  if (!_impl->stageLoader) _impl->stageLoader = std::make_unique<StageLoader>();

  // The list refers to enemies of the old floor, so it is emptied before their scene goes.
  ClearEnemyList();
  if (StageObject* old = _impl->stageObj.get()) {
    auto unloaded = std::make_shared<bool>(false);
    old->UnLoad([unloaded] { *unloaded = true; });
    // The old StageObject runs the terrain's unload and reports its end, so it must not be
    // destroyed until this wait is over.
    engine::WaitUntil gone{[unloaded] { return *unloaded; }};
    co_await gone;
    // The reference is read again, because the object may have gone during the wait; the earlier
    // raw pointer would not show that.
    if (StageObject* still = _impl->stageObj.get()) engine::World::Get().Destroy(still->gameObject());
  }
  _impl->stageObj = nullptr;
  StageObject* loaded = nullptr;
  // Capturing a local by reference works because this routine stays suspended, with its frame
  // alive, until the awaited load has finished.
  std::function<void(StageObject*)> onLoaded = [&loaded](StageObject* s) { loaded = s; };
  engine::Routine loading =
      _impl->stageLoader->LoadAsyncScene(Chapter(), AreaId(), _currentMasterStage->stageId, onLoaded);
  co_await std::move(loading);
  _impl->stageObj = loaded;
  if (!loaded) {
    engine::Log::Error("[stagecontroller] floor scene '" + _impl->stageLoader->CurrentSceneName() +
                       "' has no StageObject; back to Home");
    // Stops StageChangeRoutine as a missing row does, but the saved snapshot is left in place
    // here.
    _impl->dataError = true;
    if (SceneManager::HasInstance()) SceneManager::Instance()->ChangeScene(SceneName::HOME, nullptr);
    co_return;
  }
  auto placed = std::make_shared<bool>(false);
  loaded->Load(Chapter(), [placed] { *placed = true; });
  // Load returns before the terrain stands, and LoadTerrain may exchange the goal. Going on
  // without this wait could initialise a goal that is about to be switched off.
  engine::WaitUntil standing{[placed] { return *placed; }};
  co_await standing;

  SetTargetMarker(nullptr);
  if (PlayerController* player = GetPlayerController()) {
    StagePlayerLink::SetPositionTransform(player, loaded->PlayerStartPos());
    StagePlayerLink::PrepareFloorStart(player, loaded->PlayerStartPos());
    StagePlayerLink::ResetStageStartTime(player);
    StagePlayerLink::SetHpBarPosDefault(player);
  } else if (engine::Transform* t = PlayerTransform()) {
    t->set_position(loaded->PlayerStartPos()->position());
  }
  // Nothing of the floors before may shape this one: a run resumed here
  // has not played them. The physics steps fall on the frames afresh.
  engine::Application::RestartFixedSteps();
  if (GoalObject* goal = loaded->Goal()) goal->Init();
  if (StageUI::HasInstance()) {
    StageUI::Instance()->SetStageNum(_floorNum);
    StageUI::Instance()->SetMoney(_gold);
  }
  // Must be set before PlayFloorMusic, which reads it to choose the boss music.
  _isBossStage = _currentMasterStage->IsBoss();
  PlayFloorMusic();
}

// The first match wins: the floor's own music, then the boss piece, then the chapter's. A boss
// floor with its own bgm therefore does not play the boss piece.
void StageController::PlayFloorMusic() {
  if (!_currentMasterStage) return;
  if (_currentMasterStage->bgm != SoundDefine::BgmType::None) {
    PlayBgm(_currentMasterStage->bgm);
  } else if (_isBossStage) {
    PlayBgm(SoundDefine::BgmType::Boss);
  } else if (_masterChapter) {
    PlayBgm(_masterChapter->bgm);
  }
}

// Runs once a frame in two phases split by _isGoalStage: first it waits for the enemies to die,
// then for the player to reach the goal. It ends by changing to GameOver or StageChange.
engine::Routine StageController::PlayingRoutine() {
  PlayerController* player = GetPlayerController();
  if (player) StagePlayerLink::ChangeState(player, StagePlayerState::Playing);
  // The starting skill is offered on floor 1 to users with the talent, unless the snapshot already
  // holds a skill, as after resuming. This has to come before WritePauseData below, which
  // overwrites the snapshot tested here.
  if (_floorNum == 1 && SaveDataManager::Data().User.GetTalentNum(TalentType::AddSkill01) > 0 &&
      !SaveDataManager::Data().StagePause.IsGetSkillAny() && StageUI::HasInstance())
    StageUI::Instance()->OnGameStart();
  // Written with the goal still closed, so this snapshot replays the floor from its start.
  if (IsCheckpoint()) WritePauseData();

  while (true) {
    // Once the last floor is cleared its reward is already saved, so a death after that no longer
    // ends the run as a game over.
    if (!_isClearChapter && IsPlayerDead()) {
      Change(State::GameOver);
      co_return;
    }
    if (!_isGoalStage) {
      if (!IsAllEnemyDeath()) {
        co_await engine::WaitForNextFrame{};
        continue;
      }
      // Sets _isGoalStage, so the rewards are paid once per floor; the goal is then tested in this
      // same frame.
      OnFloorCleared();
    }
    const bool paused = UpdateManager::HasInstance() && UpdateManager::Instance()->IsPause();
    const bool levelUp = StageUI::HasInstance() && StageUI::Instance()->ExpBar() &&
                         StageUI::Instance()->ExpBar()->IsLevelUp();
    // An open level-up or a pause holds the exit back, so the floor does not change underneath it.
    // The player is tested again on the next frame.
    if (!levelUp && !paused && IsPlayerAtGoal()) {
      Change(State::StageChange);
      // Puts the next floor's PlayingRoutine back into the phase that waits for its enemies.
      _isGoalStage = false;
      co_return;
    }
    co_await engine::WaitForNextFrame{};
  }
}

// Pays out the floor and opens the goal. The order matters on the last floor: the floor's gold is
// added and the timer stopped before ApplySaveGameClear turns gold and time into the stored
// result.
void StageController::OnFloorCleared() {
  LogDraws("cleared");
  if (StageCameraController* cam = CameraContrller()) cam->PlayCearAnim(false);
  for (EnemyBase* e : _enemys) StageEnemyLink::CollectMoney(e);
  PlayerController* player = GetPlayerController();
  if (player) StagePlayerLink::AddExp(player, GetStageTotalExp());
  // With the talent owned and its value at 10, a floor worth 200 adds 220: 200 * 10 * 0.01 gives
  // 20 on top, with fractions cut off.
  _gold += FixGoldBonus(_currentMasterStage ? _currentMasterStage->money : 0);
  if (StageUI::HasInstance()) StageUI::Instance()->SetMoney(_gold);
  if (player) StagePlayerLink::ChangeState(player, StagePlayerState::StageClear);
  _isGoalStage = true;
  if (StageObject* s = _impl->stageObj.get())
    if (GoalObject* goal = s->Goal()) goal->OpenGate();
  if (_isBossStage && StageUI::HasInstance()) StageUI::Instance()->PlayWin();
  _floorsCleared += 1;
  // The area counts as cleared here, before the player walks to the goal; the result dialog
  // follows once StageChangeRoutine has stepped past this floor.
  if (_floorNum == _stageMax) {
    _isClearChapter = true;
    if (player) StagePlayerLink::StopTimer(player);
    ApplySaveGameClear();
  }
}

bool StageController::IsPlayerDead() const {
  const PlayerController* p = GetPlayerController();
  // A heroine without any hit points to lose has not been set up yet.
  return p && StagePlayerLink::MaxHp(p) > 0 && StagePlayerLink::CurrentHp(p) <= 0;
}

bool StageController::IsPlayerAtGoal() const {
  engine::Transform* player = PlayerTransform();
  StageObject* s = _impl->stageObj.get();
  GoalObject* goal = s ? s->Goal() : nullptr;
  if (!player || !goal) return false;
  // The distance must be strictly less than the limit, and height counts as well: with a limit of
  // 1.5, standing exactly 1.5 away is not yet at the goal.
  return engine::Vector3::Distance(goal->TriigerTarget()->position(), player->position()) < goal->CheckDistance();
}

engine::Routine StageController::GameOverRoutine() {
  if (StageUI::HasInstance()) StageUI::Instance()->OnGameOver();
  // A lost run cannot be resumed, so its snapshot goes as soon as the state is entered.
  SaveDataManager::Data().StagePause.Clear();
  _impl->record.result = "gameover";
  if (PlayerController* p = GetPlayerController()) StagePlayerLink::ChangeState(p, StagePlayerState::GameOver);
  co_await engine::WaitForNextFrame{};
}

engine::Routine StageController::ClearRoutine() {
  if (PlayerController* p = GetPlayerController()) StagePlayerLink::ChangeState(p, StagePlayerState::Clear);
  co_await engine::WaitForNextFrame{};
  // The dialog's close leaves the run (Exit); the run itself waits for it.
  ResultDialog* result = StageUI::HasInstance() ? StageUI::Instance()->OpenDialog<ResultDialog>() : nullptr;
  if (!result) {
    // Without a result to show, the player could never leave: close the run
    // the way the dialog's close would.
    engine::Log::Error("[stagecontroller] no result dialog; the cleared run goes home");
    Exit(ExitState::Clear);
    co_return;
  }
  const PlayerController* p = GetPlayerController();
  // Without a player the dialog gets zero time and damage, a dress count of 1 and no skills, the
  // same fallbacks GetClearRank uses for its three figures.
  result->Initialize(Chapter(), AreaId(), p ? StagePlayerLink::ClearTime(p) : 0.0f,
                     p ? StagePlayerLink::TotalDamage(p) : 0, p ? StagePlayerLink::SameDressTypeNum(p) : 1,
                     p ? StagePlayerLink::GetedSkillList(p) : std::vector<SkillType>{});
}

engine::Routine StageController::StoryRoutine(int32_t storyId, bool fadeOutAtEnd, bool endOnBlack) {
  // Recorded before the view is created, so a story that cannot be shown is listed as well.
  _impl->record.storiesPlayed.push_back(storyId);
  engine::Transform* root = CommonUI::HasInstance() ? CommonUI::Instance()->StoryRoot() : nullptr;
  Story* story = root ? Story::Create(storyId, root, fadeOutAtEnd, endOnBlack) : nullptr;
  if (!story) {
    // Nothing to show it on: the run goes on as if it had been read.
    engine::Log::Error("[stagecontroller] story " + std::to_string(storyId) + " cannot be shown");
    co_return;
  }
  auto finished = std::make_shared<bool>(false);
  // A Ref turns null when the view is destroyed, which the wait below relies on; a raw pointer
  // could not tell.
  engine::Ref<Story> view = story;
  story->StartStory([finished] { *finished = true; });
  // A view destroyed from outside never calls back; the run must not wait on it.
  engine::WaitUntil read{[finished, view] { return *finished || !view.get(); }};
  co_await read;
}

// Plays the ending over a paused game and then calls onFinish. Nothing here resumes what PoseAll
// paused, so onFinish runs with it still held.
engine::Routine StageController::EndingRoutine(std::function<void()> onFinish) {
  PlayBgm(SoundDefine::BgmType::GameClear);
  PoseAll();
  _storyRoutine = engine::Routines::Start(this, StoryRoutine(GameDefine::ENDING_STORY, false, true));
  engine::WaitWhile ending{[this] { return IsStoryPlaying(); }};
  co_await ending;
  if (onFinish) onFinish();
}

// Finds the final floor from the stage table instead of fixed numbers: the highest chapter, the
// highest area in it, and a boss floor there. Adding a later chapter or area to the table moves
// the ending with it.
bool StageController::IsPlayEndingStory() const {
  if (!_currentMasterStage) return false;
  const MasterStage& stage = MasterDataManager::Instance()->stage;
  int lastChapter = -1;
  // Chapters that borrow another's resources are passed over: if 3 maps to itself and 101 maps to
  // 1, the last chapter is 3.
  for (int c : stage.GetChapterList())
    if (Utils::GetResourceChapterID(c) == c && c > lastChapter) lastChapter = c;
  if (_currentMasterStage->chapterId != lastChapter) return false;
  int lastArea = -1;
  for (const auto& key : stage.GetChapterAreaList())
    if (key.Chapter == lastChapter && key.Area > lastArea) lastArea = key.Area;
  return _currentMasterStage->areaId == lastArea && _currentMasterStage->IsBoss();
}

// Collects the run's state and the heroine's into one source and stores it as the snapshot. An
// open goal means that the floor is done and the next one follows; a closed goal means that this
// floor is played again.
void StageController::WritePauseData() {
  StagePauseSource source;
  source.chapter = Chapter();
  source.area = AreaId();
  source.floor = _floorNum;
  source.isGoalStage = _isGoalStage;
  source.isClearChapter = _isClearChapter;
  source.money = _gold;
  // If the floor began at draw 40 and the generator now stands at 55, a closed goal saves 40 and
  // an open one 55.
  if (PomraRandom* r = PomraRandom::GetInstance()) {
    source.randomSeed = r->Seed();
    // With the goal open the snapshot names the next floor, which draws from
    // here on; otherwise it replays this floor from its start.
    source.randomCount = _isGoalStage ? r->Count() : _impl->floorStartRandomCount;
  }
  // Like the draws: with the goal open the next floor starts from this
  // floor's kills; otherwise this floor is played again from its start.
  source.kills = _isGoalStage ? Kills() : _killsBefore;
  // Needs no such choice: OnFloorCleared raises the count in the same step that opens the goal, so
  // it already fits both cases.
  source.floorsCleared = _floorsCleared;
  if (PlayerController* p = GetPlayerController()) StagePlayerLink::FillPauseSource(p, source);
  // Fills in a function that returns level 0 when the player supplied none, so Set receives one it
  // can call.
  if (!source.skillLevel) source.skillLevel = [](SkillType) { return 0; };
  SaveDataManager::Data().StagePause.Set(source);
}

}  // namespace pomra
