// The bridge to the animator (one boolean parameter per animation state, a
// trigger for death) and turning toward the heroine.

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/enemy/EnemyBase.h"

namespace pomra {

namespace {

// The animator parameter of each state; every enemy controller names its
// parameters this way.
constexpr std::array<const char*, 12> kTriggerNames = {"None",    "Idle",       "Idle2", "Move",
                                                      "Move2",   "Attack1",    "Attack2", "Attack3",
                                                      "TakeDamage", "Die",     "Defend",  "ToIdle"};

// The table is indexed by the enum's value, so both must keep the same order. Max (12) lies just
// past the last entry and falls back to "None".
const char* TriggerName(EnemyBase::AnimeStates state) {
  const auto i = static_cast<size_t>(state);
  return i < kTriggerNames.size() ? kTriggerNames[i] : "None";
}

}  // namespace

void EnemyBase::PlayAnimation(AnimeStates state, std::function<void()> finishCallback, float finishNormalizeTime) {
  // On an inactive enemy the request is dropped whole, and finishCallback is not called.
  if (!gameObject()->activeInHierarchy()) return;
  if (_state == State::Die && state != AnimeStates::Die) {
    engine::Log::Warning("死んでいるのにアニメーションを変更しようとした");
    return;
  }
  engine::Animator* animator = _animator.get();
  if (!animator) {
    if (state != AnimeStates::None && state != AnimeStates::Max) _latestAnimeState = state;
    if (finishCallback) finishCallback();
    return;
  }
  // A new request replaces a wait still running, and the earlier callback is then never called.
  _animWait.active = false;
  _animWait.callback = nullptr;
  // The old parameter is cleared before the new one is set, so two states do not compete. Die is a
  // trigger and has no boolean to clear.
  if (_latestAnimeState != AnimeStates::None && _latestAnimeState != AnimeStates::Die)
    animator->SetBool(TriggerName(_latestAnimeState), false);
  _latestAnimeState = state;
  if (state == AnimeStates::Die)
    animator->SetTrigger("Die");
  else if (state != AnimeStates::None)
    animator->SetBool(TriggerName(state), true);
  if (finishCallback) {
    _animWait.active = true;
    _animWait.entered = false;
    // The animator still reports the old state at this point. UpdateAnimationWait compares against
    // this index to see when the requested one has begun, and so does not mistake the old state's
    // progress for the new one's.
    _animWait.notedState = animator->GetCurrentAnimatorStateInfo().stateIndex;
    _animWait.finishNormalizeTime = finishNormalizeTime;
    _animWait.callback = std::move(finishCallback);
  }
}

void EnemyBase::UpdateAnimationWait() {
  engine::Animator* animator = _animator.get();
  if (!animator) {
    _animWait.active = false;
    return;
  }
  const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
  if (!_animWait.entered) {
    // The request takes effect at the animator's next step.
    if (info.stateIndex == _animWait.notedState) return;
    _animWait.entered = true;
  }
  // Normalized time counts in lengths of the animation: 0.5 is halfway through, 1 is one full
  // play.
  if (info.normalizedTime < _animWait.finishNormalizeTime) return;
  _animWait.active = false;
  // The callback is moved out and the wait closed before the call, because the callback may itself
  // call PlayAnimation and start a new wait, which clearing afterwards would wipe out.
  std::function<void()> callback = std::move(_animWait.callback);
  _animWait.callback = nullptr;
  if (callback) callback();
}

void EnemyBase::SetRotation(float angle, bool isImmediate) {
  const engine::Vector3 e = _transform->eulerAngles();
  const engine::Quaternion target = engine::Quaternion::Euler(e.x, angle, e.z);
  if (isImmediate)
    _transform->set_rotation(target);
  else
    _transform->set_rotation(
        engine::Quaternion::Slerp(_transform->rotation(), target, engine::Time::deltaTime() * _rotateSpeed));
}

void EnemyBase::SetRotationToPlayer(engine::Transform* baseTransform, bool isImmediate, bool isReverse) {
  if (!_characterController) return;
  engine::Transform* t = baseTransform ? baseTransform : _transform;
  engine::Vector3 v = PlayerPosition() - t->position();
  if (isReverse) v = -v;
  // The distance includes height, so a heroine straight above still passes this test when she is
  // more than 0.2 away.
  if (v.magnitude() <= TURN_MIN_DISTANCE) return;
  // The look rotation's yaw alone: the body never tips toward her height.
  const float yaw = std::atan2(v.x, v.z) * engine::Mathf::Rad2Deg;
  // With x as the first argument of atan2, a heroine along +z gives yaw 0 and one along +x gives
  // 90. Unlike SetRotation, this levels pitch and roll to 0.
  const engine::Quaternion target = engine::Quaternion::Euler(0, yaw, 0);
  if (isImmediate)
    t->set_rotation(target);
  else
    t->set_rotation(engine::Quaternion::Slerp(t->rotation(), target, engine::Time::deltaTime() * _rotateSpeed));
}

}  // namespace pomra
