/*
 * Runs a creep that alternates between a faded, untouchable rest and a solid walk that ends in one
 * strike. ChangeState takes the next state from CYCLE, and the Change methods set the look, agent
 * and strike for it. Move has no time limit: MoveUpdate ends it once the heroine is in range.
 */
#include "game/enemy/EnemyCreep.h"

#include <array>

#include "game/enemy/EnemyCycle.h"

namespace pomra {

void EnemyCreepLook::FadeOut(EnemyBase& enemy) {
  enemy.SetNavEnabled(false);
  enemy.SetNavSpeed(0);
  enemy.SetBodyAlpha(FADED_ALPHA);
  enemy.SetBodyColliderEnabled(false);
  enemy.PlayIdleAnimation();
}

// Must undo what FadeOut switched off, or the creep would walk out without a collider or an agent.
// The speed is left to EnemyChase::Step, which sets it on each call.
void EnemyCreepLook::FadeIn(EnemyBase& enemy) {
  enemy.SetNavEnabled(true);
  enemy.SetBodyAlpha(1);
  enemy.SetBodyColliderEnabled(true);
  enemy.PlayMoveAnimation();
}

namespace {
constexpr std::array<EnemyCycle::Link, 4> CYCLE = {{{EnemyBase::State::Wait, EnemyBase::State::Move},
                                                    {EnemyBase::State::Move, EnemyBase::State::Wait2},
                                                    {EnemyBase::State::Wait2, EnemyBase::State::Attack},
                                                    {EnemyBase::State::Attack, EnemyBase::State::Wait}}};
}  // namespace

void EnemyCreep::Serialize(engine::Archive& ar) {
  SerializeBase(ar);
  ar("MOVE_SPEED", MOVE_SPEED)("ATTACK_RANGE", ATTACK_RANGE)("WAIT2_TIME", WAIT2_TIME);
  ar("_attackCollider", _strike.Volume(0));
}

void EnemyCreep::Init() {
  _chase.Note(_transform);
  // One volume, shown 0.6 s into the attack for 3 frames.
  _strike.Init(this, 1, {.delay = ATTACK_DELAY_TIME, .holdFrames = STRIKE_FRAMES});
}

void EnemyCreep::ChangeState() {
  EnemyBase::ChangeState();
  // Hides the volume on every change, so a strike cannot stay visible into the next state.
  _strike.SetVisible(0, false);
  EnterState(EnemyCycle::Next(CYCLE, _state));
}

void EnemyCreep::ChangeWait() {
  EnemyCreepLook::FadeOut(*this);
  EnemyBase::ChangeWait();
}

void EnemyCreep::ChangeMove() {
  EnemyCreepLook::FadeIn(*this);
  EnemyBase::ChangeMove();
}

void EnemyCreep::ChangeWait2() {
  SetNavSpeed(0);
  // FadeOut is not called here: the creep stands solid through the pause.
  SetNavEnabled(false);
  _stateChangeTime = WAIT2_TIME;
}

void EnemyCreep::ChangeAttack() {
  SetNavSpeed(0);
  PlayAttackAnimation();
  _strike.Start();
  EnemyBase::ChangeAttack();
}

void EnemyCreep::MoveUpdate() {
  // Without a heroine nothing happens, and as the timer is off in Move the creep stays in this
  // state.
  if (HasPlayer() && _chase.Reached(_transform, _navAgent, PlayerPosition(), MOVE_SPEED, ATTACK_RANGE)) ChangeState();
}

void EnemyCreep::Death() {
  _strike.Stop();
  EnemyBase::Death();
}

}  // namespace pomra
