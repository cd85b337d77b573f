/*
 * Starts and stops the particle systems under one object together and moves that object along with
 * a followed node.
 */
#include "game/enemy/EffectPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystemComponent.h"
#include "game/player/PlayerController.h"
#include "game/stage/StageController.h"

namespace pomra {

void EffectPlayer::Collect() {
  if (_collected) return;
  // The search runs once, even if it finds nothing; particle systems added later are not picked
  // up.
  _collected = true;
  gameObject()->GetComponentsInChildren(_particles, true);
}

void EffectPlayer::Play() {
  Collect();
  for (engine::ParticleSystem* p : _particles) p->Play(false);
}

void EffectPlayer::Stop() {
  Collect();
  for (engine::ParticleSystem* p : _particles) p->Stop(false);
}

void EffectPlayer::SetFollow(engine::Transform* node) { _follow = engine::Ref<engine::Transform>(node); }

void EffectPlayer::FollowPlayer() {
  // Without a stage, the node followed so far stays.
  if (!StageController::HasInstance()) return;
  SetFollow(StageController::Instance()->PlayerTransform());
}

void EffectPlayer::LateUpdate() {
  // Only the position is copied; without a node the effect stays where it is.
  if (engine::Transform* t = _follow.get()) transform()->set_position(t->position());
}

}  // namespace pomra
