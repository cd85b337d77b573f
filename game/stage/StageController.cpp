#include "game/stage/StageController.h"

#include "game/ads/ExitAd.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/data/MasterDataManager.h"
#include "game/data/SaveDataManager.h"
#include "game/frame/EnumNames.h"
#include "game/frame/GameDefine.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/SceneManager.h"
#include "game/frame/UpdateManager.h"
#include "game/stage/HealObject.h"
#include "game/stage/MoneyObjectPool.h"
#include "game/stage/StageCameraController.h"
#include "game/stage/StageControllerImpl.h"
#include "game/stage/StageEnemyLink.h"
#include "game/stage/StagePlayerLink.h"
#include "game/stage/TargetMarker.h"
#include "game/stage/StageRunSummary.h"
#include "game/ui/hud/StageUI.h"

namespace pomra {

StageController::StageController() : _impl(std::make_unique<Impl>()) {}
StageController::~StageController() = default;

void StageController::Serialize(engine::Archive& ar) {
  ar("_playerController", _impl->playerObject)("_targetMarker", _impl->targetMarker)(
      "_cameraContrller", _impl->cameraContrller)("_joyStick", _impl->joyStick)("_playerViewer", _impl->playerViewer)(
      "_effectWarmUp", _impl->effectWarmUp);
}

void StageController::Awake() {
  MonoSingleton<StageController>::Awake();
  if (IsDuplicate()) return;
  _impl->player = StagePlayerLink::PlayerOf(_impl->playerObject.get());
  // The save manager must have started before the first pause or quit of the
  // run reaches it, or a snapshot written right before would be lost.
  SaveDataManager::Instance();
}

void StageController::Start() {
  KeptStageRunSummary() = StageRunSummary{};
  Change(State::Initialize);
}

void StageController::RecordOffer(std::span<const SkillType> offers) {
  std::vector<std::string> names;
  names.reserve(offers.size());
  for (SkillType s : offers) names.emplace_back(ToString(s));
  _impl->record.offers.push_back(std::move(names));
}

void StageController::OnFinal() { KeepRunSummary(); }

void StageController::OnApplicationQuit() {
  if (_currentState != State::Clear && SaveDataManager::HasInstance()) SaveDataManager::Data().User.ExitAdCounter += 1;
}

int32_t StageController::Chapter() { return HasInstance() ? Instance()->_impl->chapter : 0; }
int32_t StageController::AreaId() { return HasInstance() ? Instance()->_impl->area : 0; }
int32_t StageController::Floor() { return HasInstance() ? Instance()->_floorNum : 0; }

StageCameraController* StageController::CameraContrller() const { return _impl->cameraContrller.get(); }
PlayerController* StageController::GetPlayerController() const {
  // The heroine goes with the scene; the reference says whether she still exists.
  return _impl->playerObject.get() ? _impl->player : nullptr;
}
engine::ui::Joystick* StageController::GetJoyStick() const { return _impl->joyStick.get(); }
engine::GameObject* StageController::PlayerViewer() const { return _impl->playerViewer.get(); }
engine::Transform* StageController::PlayerTransform() const {
  engine::GameObject* go = _impl->playerObject.get();
  return go ? go->transform() : nullptr;
}

StageObject* StageController::CurrentStageObject() const { return _impl->stageObj.get(); }

bool StageController::IsCheckpoint() const { return _currentMasterStage && _currentMasterStage->IsCheckpoint(); }
int32_t StageController::GetStageTotalExp() const { return _currentMasterStage ? _currentMasterStage->exp : 0; }

void StageController::HealPlayer(int32_t value) {
  if (PlayerController* p = GetPlayerController()) StagePlayerLink::OnHeal(p, value);
}

void StageController::SetPlayerHpBarHightRate(float rate) {
  if (PlayerController* p = GetPlayerController()) StagePlayerLink::SetHpBarHightRate(p, rate);
}

bool StageController::IsStoryPlaying() const { return engine::Routines::IsRunning(_storyRoutine); }

void StageController::Change(State next) {
  if (next == _currentState) return;
  // The caller is usually the running state routine itself, which cannot be
  // destroyed while it runs: it is stopped at the end of the frame instead
  // (every state routine returns right after it changes the state, so a
  // finished one is simply gone by then).
  if (const engine::RoutineHandle old = _currentStateRoutine)
    engine::World::Get().AtEndOfFrame([old] { engine::Routines::Stop(old); });
  _currentStateRoutine = {};
  // The state is set before the new routine's first step runs: that step may
  // change the state again (a floor cleared or lost on its first frame), and
  // the later change must be the one that stands.
  engine::Log::Info(std::string("[stagecontroller] change state : ") + StateName(next));
  _currentState = next;
  const uint32_t serial = ++_changeSerial;
  engine::RoutineHandle started;
  switch (next) {
    case State::Initialize: started = engine::Routines::Start(this, InitializeRoutine()); break;
    case State::StageChange: started = engine::Routines::Start(this, StageChangeRoutine()); break;
    case State::Playing: started = engine::Routines::Start(this, PlayingRoutine()); break;
    case State::GameOver: started = engine::Routines::Start(this, GameOverRoutine()); break;
    case State::Clear: started = engine::Routines::Start(this, ClearRoutine()); break;
    case State::None: break;
  }
  if (serial == _changeSerial) _currentStateRoutine = started;
}

const char* StageController::StateName(State state) {
  switch (state) {
    case State::None: return "None";
    case State::Initialize: return "Initialize";
    case State::StageChange: return "StageChange";
    case State::Playing: return "Playing";
    case State::GameOver: return "GameOver";
    case State::Clear: return "Clear";
  }
  return "?";
}

void StageController::Exit(ExitState state) {
  if (!SaveDataManager::HasInstance()) return;
  SaveData& data = SaveDataManager::Data();
  data.User.LastChapter = Chapter();
  if (PlayerController* p = GetPlayerController()) {
    int32_t gun = 0;
    StagePlayerLink::DressParts(p, data.User.LastModelHair, data.User.LastModelTop, data.User.LastModelBottom, gun);
  }
  data.StagePause.Clear();
  // A cleared area credited the run's gold with its clear; leaving by another
  // door afterwards pays only what came after that.
  if (state != ExitState::Clear) data.User.AddGold(_isClearChapter ? _gold - _impl->record.runGoldAtClear : _gold);
  _impl->record.result = state == ExitState::Clear ? "clear" : "retire";
  if (state == ExitState::GameOver) _impl->record.result = "gameover";
  KeepRunSummary();
  if (!data.StageClear.IsClearTutorial()) {
    SceneManager::Instance()->ChangeScene(SceneName::TITLE, nullptr);
    return;
  }
  if (state != ExitState::Clear) {
    data.User.ExitAdCounter += 1;
    if (data.User.ExitAdCounter < GameDefine::EXIT_AD_COUNT) {
      GoHome(false);
    } else {
      data.User.ExitAdCounter = 0;
      GoHome(true);
    }
    return;
  }
  if (Chapter() == 0) {
    GoHome(false);
  } else if (IsPlayEndingStory()) {
    engine::Routines::Start(this, EndingRoutine([this] { GoHome(false); }));
  } else {
    GoHome(true);
  }
}

void StageController::GoHome(bool throughAd) {
  _impl->record.wentThroughAd = throughAd;
  _impl->record.left = true;
  auto goHome = [] { SceneManager::Instance()->ChangeScene(SceneName::HOME, nullptr); };
  // Paused while the video plays; without a ready video straight home, unpaused.
  if (throughAd) {
    ExitAd::GoHomeThroughVideo(goHome);
  } else {
    goHome();
  }
}

MoneyObject* StageController::PopMoney() { return MoneyObjectPool::HasInstance() ? MoneyObjectPool::Pop() : nullptr; }

HealObject* StageController::CreateHealObject(engine::Transform* parent, int32_t healValue) {
  auto tmpl = ResourceManager::Load<engine::Template>(HealObject::PATH);
  if (!tmpl) {
    engine::Log::Error(std::string("no heal template '") + HealObject::PATH + "'");
    return nullptr;
  }
  HealObject* heal = tmpl->Instantiate<HealObject>(parent);
  if (heal) heal->Setup(healValue);
  return heal;
}

const StageRunRecord& StageController::Record() const { return _impl->record; }

}  // namespace pomra
