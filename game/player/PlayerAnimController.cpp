/*
 * Turns state requests into animator flags and reads back the state the animator has reached. Play
 * switches the flags from the old state to the new one, Restart forces a state from its beginning,
 * and UpdateState refreshes the reported state and time. The names in the table serve both as flag
 * names and as animator state names.
 */
#include "game/player/PlayerAnimController.h"

#include "engine/anim/Animator.h"

namespace pomra {
namespace {

// Fraction of the target state's length the cross-fade takes.
constexpr float CROSS_FADE_TIME = 0.3f;

// Indexed by the value of States, so its order has to follow the enum; entry 0 stands for None.
constexpr std::array<std::string_view, static_cast<size_t>(PlayerAnimController::States::Max)> TRIGGER_NAMES = {
    "", "Idle", "Run", "Attack", "Die", "Salute", "Jumping"};

}  // namespace

PlayerAnimController::PlayerAnimController(engine::Animator* animator) : _animator(animator) {
  if (animator) animator->set_speed(1);
}

std::string_view PlayerAnimController::TriggerName(States state) {
  const auto i = static_cast<size_t>(state);
  return i < TRIGGER_NAMES.size() ? TRIGGER_NAMES[i] : std::string_view();
}

void PlayerAnimController::Play(States state, bool isCrossFade) {
  if (state == States::None || state == States::Max || state == _current) return;
  engine::Animator* animator = _animator.get();
  // Clearing just the previous flag is enough, as Play leaves one flag set at a time.
  if (animator && _current != States::None) animator->SetBool(TriggerName(_current), false);
  _current = state;
  if (!animator) return;
  animator->SetBool(TriggerName(state), true);
  if (isCrossFade) animator->CrossFade(TriggerName(state), CROSS_FADE_TIME);
}

void PlayerAnimController::Restart(States state) {
  engine::Animator* animator = _animator.get();
  _current = state;
  // Unlike Play, this accepts the state already requested and reports it as reached at once,
  // without waiting for UpdateState.
  _animState = state;
  _normalizedTime = 0;
  if (!animator) return;
  for (size_t i = 1; i < TRIGGER_NAMES.size(); ++i) animator->SetBool(TRIGGER_NAMES[i], false);
  animator->SetBool(TriggerName(state), true);
  animator->Play(TriggerName(state), 0, 0);
}

void PlayerAnimController::UpdateState() {
  engine::Animator* animator = _animator.get();
  if (!animator) return;
  const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  _normalizedTime = info.normalizedTime;
  // With no current state, or one whose name is not in the table, AnimState keeps its last value.
  if (info.stateIndex < 0) return;
  for (size_t i = 1; i < TRIGGER_NAMES.size(); ++i)
    if (info.name == TRIGGER_NAMES[i]) {
      _animState = static_cast<States>(i);
      return;
    }
}

float PlayerAnimController::GetSpeed() const {
  engine::Animator* animator = _animator.get();
  return animator ? animator->speed() : 0.0f;
}

void PlayerAnimController::SetSpeed(float speed) {
  if (engine::Animator* animator = _animator.get()) animator->set_speed(speed);
}

}  // namespace pomra
