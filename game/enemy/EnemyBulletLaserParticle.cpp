/*
 * Drives a continuous beam whose particle collisions do the damage. Init must run first, since it
 * connects the main particle system's collision sender to the two handlers here. Play clears the
 * hit state and starts the effects, OnParticleEnter hurts the heroine and starts the cool-down,
 * and Update ends it. OnCollisionPos separately moves the hit volume to the contact point.
 */
#include "game/enemy/EnemyBulletLaserParticle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystemComponent.h"
#include "game/frame/GameDefine.h"

namespace pomra {

void EnemyBulletLaserParticle::Serialize(engine::Archive& ar) {
  EnemyBulletParticleBase::Serialize(ar);
  ar("_baseObj", _baseObj)("_mainParticleSystem", _mainParticleSystem);
  ar("_mainParticleSystemEventSender", _mainParticleSystemEventSender)("_effectParticleSystem", _effectParticleSystem);
  ar("_emitterParticleSystem", _emitterParticleSystem)("_laserCollider", _laserCollider);
}

void EnemyBulletLaserParticle::Init() {
  if (ParticleCollisionEventSender* s = _mainParticleSystemEventSender.get()) {
    s->OnCollisionCallback = [this](engine::GameObject* obj) { OnParticleEnter(obj); };
    s->OnCollisionPosCallback = [this](engine::GameObject* obj, engine::Vector3 p) { OnCollisionPos(obj, p); };
  }
}

void EnemyBulletLaserParticle::SetParam(int32_t damage, float coolTime, EnemyBase* enemy) {
  EnemyBulletParticleBase::SetParam(damage, enemy);
  _coolTime = coolTime;
}

void EnemyBulletLaserParticle::SetPlaying(bool playing) {
  if (engine::GameObject* base = _baseObj.get()) base->SetActive(playing);
  // Hidden on starting as well as on stopping, since the beam has no end point until a collision
  // reports one.
  if (engine::Transform* c = _laserCollider.get()) c->gameObject()->SetActive(false);
  for (engine::ParticleSystem* p : {_mainParticleSystem.get(), _effectParticleSystem.get(), _emitterParticleSystem.get()}) {
    if (!p) continue;
    if (playing)
      p->Play();
    else
      p->Stop();
  }
}

// The cool-down is cleared too, so a new beam can hurt on its first touch.
void EnemyBulletLaserParticle::Play() {
  _isHit = false;
  _coolLeft = 0;
  _preHitObj = nullptr;
  SetPlaying(true);
}

void EnemyBulletLaserParticle::Stop() { SetPlaying(false); }

void EnemyBulletLaserParticle::OnParticleEnter(engine::GameObject* obj) {
  if (!obj) return;
  // Any object counts as the first contact, a wall included, because this runs before the tag
  // checks.
  if (!_preHitObj) {
    // First contact since Play: the sparks start where the beam now ends.
    for (engine::ParticleSystem* p : {_effectParticleSystem.get(), _emitterParticleSystem.get()}) {
      if (!p) continue;
      p->Clear();
      p->Play();
    }
  }
  _preHitObj = obj;
  if (obj->CompareTag(Tags::ENEMY) || obj->CompareTag(Tags::GIMMICK) || !IsPlayerParticleCollider(obj) || _isHit)
    return;
  Hurt(PlayerOf(obj), {});
  _isHit = true;
  // With _coolTime 0.5 and frames of 0.2 s, the rest goes 0.3, 0.1, -0.1, so a contact can hurt
  // again after the third Update.
  _coolLeft = _coolTime;
}

void EnemyBulletLaserParticle::OnCollisionPos(engine::GameObject*, engine::Vector3 point) {
  engine::Transform* c = _laserCollider.get();
  if (!c) return;
  c->set_position(point);
  c->gameObject()->SetActive(true);
}

void EnemyBulletLaserParticle::Update() {
  if (!_isHit) return;
  _coolLeft -= engine::Time::deltaTime();
  if (_coolLeft <= 0) _isHit = false;
}

}  // namespace pomra
