#pragma once
// Drives the heroine's body animator through one boolean parameter per state
// and reports which state the animator is really in. A request changes
// Current at once; AnimState follows only once the animator has entered the
// state, which is what firing waits for.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/anim/Animator.h"  // complete where Ref<Animator> is used: clang instantiates its binding here
#include "engine/core/Ref.h"

namespace pomra {

class PlayerAnimController {
 public:
  enum class States : int32_t { None = 0, Idle = 1, Run = 2, Attack = 3, Die = 4, Salute = 5, Jumping = 6, Max = 7 };

  explicit PlayerAnimController(engine::Animator* animator);

  // None and the state already requested are ignored, so callers may ask
  // every frame.
  void Play(States state, bool isCrossFade);
  // Jumps to `state` at its start: every other state's flag cleared, no blend.
  void Restart(States state);
  // Reads layer 0 of the animator into AnimState and NormalizedTime.
  void UpdateState();
  float GetSpeed() const;
  void SetSpeed(float speed);

  States AnimState() const { return _animState; }
  States Current() const { return _current; }
  // Grows past 1 on a looping state: the integer part counts the loops.
  float NormalizedTime() const { return _normalizedTime; }

  // The parameter and state name of a state; empty for None and Max.
  static std::string_view TriggerName(States state);

 private:
  States _animState = States::None;
  States _current = States::None;
  float _normalizedTime = 0;
  engine::Ref<engine::Animator> _animator;
};

}  // namespace pomra
