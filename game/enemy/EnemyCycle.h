#pragma once
// A kind's order of states as data: the state that follows each one when it
// ends. A kind's ChangeState restarts the timer and enters
// EnemyCycle::Next(ITS_CYCLE, _state).

#include <array>
#include <cstddef>

#include "game/enemy/EnemyBase.h"

namespace pomra {

struct EnemyCycle {
  using State = EnemyBase::State;
  struct Link {
    State from, to;
  };

  // The state after `current`; `current` itself (left as it is) when no
  // link leaves it.
  template <size_t N>
  static constexpr State Next(const std::array<Link, N>& links, State current) {
    for (const Link& l : links)
      if (l.from == current) return l.to;
    return current;
  }

  // The chasers: walk to her, wait within reach, strike, walk again.
  static constexpr std::array<Link, 3> CHASE = {
      {{State::Move, State::Wait}, {State::Wait, State::Attack}, {State::Attack, State::Move}}};
  // Rest and go on the timer, back and forth.
  static constexpr std::array<Link, 2> SWAY = {{{State::Wait, State::Move}, {State::Move, State::Wait}}};
};

// Rounds of goes (leaps, rushes) in one state: a short pause in Wait2 after
// each go but the last, a rest in Wait after the last, then the next round.
struct EnemyRound {
  EnemyBase::State Next(EnemyBase::State current, EnemyBase::State go, int times) {
    if (current == go) {
      if (++_count < times) return EnemyBase::State::Wait2;
      _count = 0;
      return EnemyBase::State::Wait;
    }
    if (current == EnemyBase::State::Wait || current == EnemyBase::State::Wait2) return go;
    return current;
  }
  int _count = 0;  // goes made in this round
};

}  // namespace pomra
