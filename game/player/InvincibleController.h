#pragma once
// The random invincibility skill: once owned, every COOL_TIME seconds an even
// chance of the skill's value in seconds of invincibility.

#include <cstdint>
#include <functional>

namespace pomra {

class PlayerParams;
struct MasterSkillEntity;

class InvincibleController {
 public:
  enum class State : int32_t { Disable = 0, Enable = 1 };
  using StateChange = std::function<void(State)>;

  float COOL_TIME = 10;    // seconds between draws
  float RANDOM_RATE = 50;  // percent chance of a draw turning it on

  InvincibleController(const PlayerParams* param, StateChange onStateChange);

  State GetState() const { return _state; }
  // The frame step: dt in seconds.
  void OnUpdate(float dt);
  bool Lottery() const;

  float coolTime() const { return _coolTime; }
  float invincibleTime() const { return _invincibleTime; }

 private:
  void ChangeState(State next);

  float _coolTime = 0;
  float _invincibleTime = 0;
  const PlayerParams* _param = nullptr;
  const MasterSkillEntity* _skillData = nullptr;
  State _state = State::Disable;
  StateChange _onStateChange;
  int32_t _level = 0;
};

}  // namespace pomra
