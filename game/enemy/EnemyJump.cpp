#include "game/enemy/EnemyJump.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/enemy/EnemyBase.h"

namespace pomra {

engine::Vector3 EnemyJump::Position(engine::Vector3 start, engine::Vector3 goal, float t, float jumpTime,
                                    float jumpHeight) {
  if (t <= ANIME_JUMP_WAIT_TIME || jumpTime <= 0) return start;
  // The last step of a flight overshoots the arc's end by up to one step;
  // held at the end, the body lands on the goal at height 0 instead of a
  // little past it and under the ground.
  const float u = std::min(t - ANIME_JUMP_WAIT_TIME, jumpTime);
  const engine::Vector3 offset = (goal - start) * (u / jumpTime);
  const float half = u - jumpTime * 0.5f;
  const float y = jumpHeight - 4 * jumpHeight * half * half / (jumpTime * jumpTime);
  return {start.x + offset.x, y, start.z + offset.z + y};
}

void EnemyLanding::Show(engine::GameObject* volume) {
  if (!volume) return;
  volume->SetActive(true);
  _frames = LANDING_FRAMES;
}

void EnemyLanding::Tick(engine::GameObject* volume) {
  if (_frames <= 0 || --_frames > 0) return;
  if (volume) volume->SetActive(false);
}

void EnemyLanding::Stop(engine::GameObject* volume) {
  _frames = 0;
  if (volume) volume->SetActive(false);
}

engine::GameObject* EnemyLeap::LandingVolume() const {
  return _jumpCollider ? _jumpCollider->gameObject() : nullptr;
}

void EnemyLeap::TakeOff(EnemyBase& enemy) {
  enemy.SetRotationToPlayer(nullptr, true);
  EnemyBase::PlaySe(SoundDefine::SeType::EnemyAttackPhysical1);
  enemy.SetBodyColliderEnabled(false);
  _jumpStartPos = enemy.GetTransform()->position();
  _jumpGoalPos = enemy.PlayerPosition();
  enemy.PlayMove2Animation();
}

bool EnemyLeap::Fly(EnemyBase& enemy, float t, float jumpTime, float jumpHeight) {
  if (t > EnemyJump::ANIME_JUMP_WAIT_TIME)
    enemy.GetTransform()->set_position(EnemyJump::Position(_jumpStartPos, _jumpGoalPos, t, jumpTime, jumpHeight));
  if (!EnemyJump::IsLanded(t, jumpTime)) return false;
  enemy.SetBodyColliderEnabled(true);
  _landing.Show(LandingVolume());
  return true;
}

}  // namespace pomra
