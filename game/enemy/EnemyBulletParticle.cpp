/*
 * Gives particle attacks their shared damage path. SetParam stores the damage and owner, a
 * collision handler turns the touched object into a player through PlayerOf, and Hurt delivers the
 * damage in the owner's name. PlayerOf yields null for anything but her particle collider and Hurt
 * ignores null, so handlers can chain the two without checks.
 */
#include "game/enemy/EnemyBulletParticle.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystemComponent.h"
#include "game/enemy/EnemyBase.h"
#include "game/frame/GameDefine.h"
#include "game/player/AttackerCards.h"
#include "game/player/PlayerController.h"
#include "game/stage/StageController.h"

namespace pomra {

void EnemyBulletParticleBase::Serialize(engine::Archive& ar) { ar("_particle", _particle); }

void EnemyBulletParticleBase::Awake() {
  // A reference already set by the template is kept; otherwise the particle system on the same
  // object is used.
  if (!_particle) _particle = gameObject()->GetComponent<engine::ParticleSystem>();
  AttackerCards::Leave(this, AttackerCards::Kind::EnemyBullet, [](const engine::Behaviour* self) {
    return static_cast<const EnemyBulletParticleBase*>(self)->GetOwner();
  });
}

void EnemyBulletParticleBase::SetParam(int32_t damage, EnemyBase* enemy) {
  _damage = damage;
  _owner = enemy;
}

void EnemyBulletParticleBase::Play() {
  if (engine::ParticleSystem* p = _particle.get()) p->Play();
}

void EnemyBulletParticleBase::Stop() {
  if (engine::ParticleSystem* p = _particle.get()) p->Stop();
}

bool EnemyBulletParticleBase::IsPlayerParticleCollider(engine::GameObject* obj) {
  return obj && obj->CompareTag(Tags::PLAYER_PARTICLE_COLLIDER);
}

PlayerController* EnemyBulletParticleBase::PlayerOf(engine::GameObject* obj) {
  if (!IsPlayerParticleCollider(obj)) return nullptr;
  // The stage already knows her; only off-stage is her parent asked.
  if (StageController::HasInstance()) return StageController::Instance()->GetPlayerController();
  engine::Transform* parent = obj->transform()->parent();
  return parent ? parent->gameObject()->GetComponent<PlayerController>() : nullptr;
}

void EnemyBulletParticleBase::Hurt(PlayerController* player, ElementTypes elems) {
  if (!player) return;
  EnemyBase* owner = _owner.get();
  // If the owner no longer exists the damage still lands, with no attacker.
  player->OnDamage(_damage, elems, false, owner ? owner->gameObject() : nullptr, true);
}

// There is no cool-down here, so each reported collision can hurt. It also works without a stage,
// through the parent lookup in PlayerOf.
void EnemyBulletBubble::OnParticleCollision(engine::GameObject* other) {
  if (!other || other->CompareTag(Tags::ENEMY) || other->CompareTag(Tags::GIMMICK)) return;
  Hurt(PlayerOf(other), {});
}

void EnemyBulletFire::OnParticleCollision(engine::GameObject* other) {
  // Unlike the bubble, this does nothing when there is no stage.
  if (!StageController::HasInstance()) return;
  Hurt(PlayerOf(other), DAMAGE_TYPE_ARRAY);
}

void EnemyBulletThumder::OnParticleCollision(engine::GameObject* other) {
  if (!StageController::HasInstance()) return;
  Hurt(PlayerOf(other), {});
}

}  // namespace pomra
