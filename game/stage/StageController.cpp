#include "game/stage/StageController.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/ResourceManager.h"
#include "game/stage/HealObject.h"
#include "game/stage/MoneyObjectPool.h"
#include "game/stage/StageCameraController.h"
#include "game/stage/TargetMarker.h"

namespace pomra {

struct StageController::Impl {
  engine::Ref<engine::GameObject> playerObject;
  engine::Ref<TargetMarker> targetMarker;
  engine::Ref<StageCameraController> cameraContrller;
  engine::Ref<engine::ui::Joystick> joyStick;
  engine::Ref<engine::GameObject> playerViewer;
  engine::Ref<engine::GameObject> effectWarmUp;
  int32_t chapter = 0;
  int32_t area = 0;
};

StageController::StageController() : _impl(std::make_unique<Impl>()) {}
StageController::~StageController() = default;

void StageController::Serialize(engine::Archive& ar) {
  ar("_playerController", _impl->playerObject)("_targetMarker", _impl->targetMarker)(
      "_cameraContrller", _impl->cameraContrller)("_joyStick", _impl->joyStick)("_playerViewer", _impl->playerViewer)(
      "_effectWarmUp", _impl->effectWarmUp);
}

void StageController::Awake() { MonoSingleton<StageController>::Awake(); }
void StageController::Start() {}
void StageController::OnApplicationQuit() {}

int32_t StageController::Chapter() { return HasInstance() ? Instance()->_impl->chapter : 0; }
int32_t StageController::AreaId() { return HasInstance() ? Instance()->_impl->area : 0; }
int32_t StageController::Floor() { return HasInstance() ? Instance()->_floorNum : 0; }

StageCameraController* StageController::CameraContrller() const { return _impl->cameraContrller.get(); }
PlayerController* StageController::GetPlayerController() const { return nullptr; }
engine::ui::Joystick* StageController::GetJoyStick() const { return _impl->joyStick.get(); }
engine::GameObject* StageController::PlayerViewer() const { return _impl->playerViewer.get(); }
engine::Transform* StageController::PlayerTransform() const {
  engine::GameObject* go = _impl->playerObject.get();
  return go ? go->transform() : nullptr;
}

bool StageController::IsCheckpoint() const { return false; }
int32_t StageController::GetStageTotalExp() const { return 0; }
void StageController::Exit(ExitState state) {}

void StageController::CreateEnemy() {}
void StageController::CreateEnemy(EnemyBase* enemy) { RegistEnemy(enemy); }
void StageController::RegistEnemy(EnemyBase* enemy) {
  if (!enemy) return;
  for (EnemyBase* e : _enemys)
    if (e == enemy) return;
  _enemys.push_back(enemy);
}
EnemyBase* StageController::FindNearestEnemy(std::span<EnemyBase* const> ignoreList) const { return nullptr; }
void StageController::SetTargetMarker(EnemyBase* enemy) {}
void StageController::OnDamageThunderElement(engine::Transform* baseEnemyTransform, int32_t damage, bool isCritical,
                                             float range) {}
int32_t StageController::GetElementContinueDamage(ElementType elem, int32_t oriDamage) const { return oriDamage; }
bool StageController::IsEnemyBossDeath() const { return true; }
bool StageController::IsAllEnemyDeath() const { return true; }
engine::Transform* StageController::GetEnemyParent() const { return nullptr; }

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

void StageController::HealPlayer(int32_t value) {}
void StageController::SetPlayerHpBarHightRate(float rate) {}
bool StageController::IsStoryPlaying() const { return false; }

ClearRank StageController::GetClearRank() const { return ClearRank::S; }
int32_t StageController::FixGoldBonus(int32_t gold) const { return gold; }
void StageController::ApplySaveGameClear() {}

}  // namespace pomra
