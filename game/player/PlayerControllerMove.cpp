// The heroine's movement on the navigation mesh, her feet and her footsteps.

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/audio/AudioManager.h"
#include "game/frame/GameDefine.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerParams.h"
#include "game/stage/StageController.h"

namespace pomra {
namespace {

// Below this the stick counts as released for turning and running.
constexpr float MOVE_THRESHOLD = 0.01f;
// The foot ray starts a little above her soles so the ground's top face is
// in front of it, and reaches this far below them.
constexpr float FOOT_RAY_LIFT = 0.1f;
constexpr float FOOT_RAY_LENGTH = 3.0f;

}  // namespace

engine::ui::Joystick* PlayerController::CurrentJoystick() const {
  if (engine::ui::Joystick* own = _joystick.get()) return own;
  return StageController::HasInstance() ? StageController::Instance()->GetJoyStick() : nullptr;
}

void PlayerController::UpdateMove() {
  engine::ui::Joystick* joystick = CurrentJoystick();
  if (!joystick) return;
  const engine::Vector2 d = joystick->Direction();
  velocity = (engine::Vector3::forward() * d.y + engine::Vector3::right() * d.x) * _playerParams->GetMoveSpeed() *
             _moveSlowRate;
  const engine::Vector3 step = velocity * engine::Time::smoothDeltaTime();
  engine::NavMeshAgent* agent = _navAgent.get();
  if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh()) {
    agent->Move(step);
  } else if (!agent || !agent->isActiveAndEnabled()) {
    // A floor without a walkable mesh (viewers) still lets her walk.
    transform()->set_position(transform()->position() + step);
  }
  _isFootEffect = false;
  if (d.magnitude() >= MOVE_THRESHOLD) {
    transform()->set_rotation(engine::Quaternion::LookRotation(velocity * 100.0f));
    PlayMotionPreset(RUN_PRESET, false);
    _isFootEffect = true;
  } else if (!_targetEnemy) {
    PlayIdle(false);
  }
  _moveSlowRate = 1;
}

void PlayerController::UpdateFooter() {
  const engine::Vector3 origin = transform()->position() + engine::Vector3::up() * FOOT_RAY_LIFT;
  const auto hit = engine::Physics::Raycast(origin, engine::Vector3::down(), FOOT_RAY_LENGTH + FOOT_RAY_LIFT);
  _isFootWater = hit && hit->gameObject && hit->gameObject->CompareTag(Tags::WATER);
}

void PlayerController::UpdateFootEffect() {
  if (engine::GameObject* foot = _footEffectObj.get())
    if (foot->activeSelf() != _isFootEffect) foot->SetActive(_isFootEffect);
}

void PlayerController::UpdateFootSE() {
  if (velocity.magnitude() < MOVE_THRESHOLD) {
    _moveSeTimer = 0;
    return;
  }
  _moveSeTimer -= engine::Time::deltaTime();
  if (_moveSeTimer >= 0) return;
  _moveSeTimer = MOVE_SE_INTERVAL;
  using Se = SoundDefine::SeType;
  Se se;
  if (_moveSeIndex == 0) {
    _moveSeIndex = 1;
    se = _isFootWater ? Se::WalkWater1 : Se::WalkGround1;
  } else {
    _moveSeIndex = 0;
    se = _isFootWater ? Se::WalkWater2 : Se::WalkGround2;
  }
  if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySe(se);
  _lastFootSe = se;
  ++_footSeCount;
}

}  // namespace pomra
