/*
 * Alternates between waiting for a draw and a timed spell of invincibility, reporting each switch
 * through the callback. The cool-down stands still during a spell and starts afresh when it ends.
 */
#include "game/player/InvincibleController.h"

#include "game/data/MasterDataManager.h"
#include "game/frame/PomraRandom.h"
#include "game/player/PlayerParams.h"

namespace pomra {

InvincibleController::InvincibleController(const PlayerParams* param, StateChange onStateChange) : _param(param) {
  if (param) _skillData = param->GetSkillData(SkillType::Invincible);
  // Starts waiting for its first draw; nobody is told, nothing has changed.
  _state = State::Disable;
  _coolTime = COOL_TIME;
  _onStateChange = std::move(onStateChange);
}

// The comparison is strict: with a rate of 50, a draw of 49 wins and a draw of 50 loses.
bool InvincibleController::Lottery() const { return RANDOM_RATE > static_cast<float>(PomraRandom::Range(0, 100)); }

void InvincibleController::OnUpdate(float dt) {
  // The level is polled until the skill is owned, then kept and not read again.
  if (_level == 0) {
    _level = _param ? _param->GetSkillLevel(SkillType::Invincible) : 0;
    if (_level == 0) return;
  }
  if (_state == State::Enable) {
    _invincibleTime -= dt;
    if (_invincibleTime <= 0) ChangeState(State::Disable);
    return;
  }
  _coolTime -= dt;
  if (_coolTime > 0) return;
  if (Lottery()) {
    ChangeState(State::Enable);
  } else {
    _coolTime = COOL_TIME;
  }
}

void InvincibleController::ChangeState(State next) {
  if (next == State::Enable) {
    _coolTime = 0;
    _invincibleTime = _skillData ? _skillData->value : 0.0f;
  } else {
    _coolTime = COOL_TIME;
    _invincibleTime = 0;
  }
  _state = next;
  if (_onStateChange) _onStateChange(next);
}

}  // namespace pomra
