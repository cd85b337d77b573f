/*
 * Runs a creep that swaps between faded rest and solid walk through EnemyCycle::SWAY, borrowing
 * both looks from EnemyCreepLook.
 */
#include "game/enemy/EnemyCreep2.h"

#include "game/enemy/EnemyCreep.h"
#include "game/enemy/EnemyCycle.h"

namespace pomra {

void EnemyCreep2::Serialize(engine::Archive& ar) {
  SerializeBase(ar);
  ar("MOVE_SPEED", MOVE_SPEED);
}

void EnemyCreep2::Init() { _chase.Note(_transform); }

void EnemyCreep2::ChangeState() {
  EnemyBase::ChangeState();
  EnterState(EnemyCycle::Next(EnemyCycle::SWAY, _state));
}

void EnemyCreep2::ChangeWait() {
  EnemyCreepLook::FadeOut(*this);
  EnemyBase::ChangeWait();
}

void EnemyCreep2::ChangeMove() {
  EnemyCreepLook::FadeIn(*this);
  EnemyBase::ChangeMove();
}

void EnemyCreep2::MoveUpdate() {
  // Step is used rather than Reached: no range stops the walk, so she is followed until the state
  // changes.
  if (HasPlayer()) _chase.Step(_transform, _navAgent, PlayerPosition(), MOVE_SPEED);
}

}  // namespace pomra
