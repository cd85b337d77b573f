/*
 * Times a delayed strike and ends it at its first collision. Init connects the collision relay and
 * hides the object, SetParam supplies damage and delay, and Play shows the marker and starts the
 * countdown. Update launches the strike, and OnStrike settles the hit and calls Stop.
 */
#include "game/enemy/EnemyBulletMeteo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystemComponent.h"
#include "game/enemy/EnemyBase.h"
#include "game/stage/StageController.h"

namespace pomra {

void EnemyBulletMeteo::Serialize(engine::Archive& ar) {
  EnemyBulletParticleBase::Serialize(ar);
  ar("_particleCollosion", _particleCollosion)("_targetParticle", _targetParticle);
}

void EnemyBulletMeteo::Init(SoundDefine::SeType seId) {
  gameObject()->SetActive(false);
  if (EnemyBulletParticleCollision* relay = _particleCollosion.get())
    relay->OnHitCallback = [this](engine::GameObject* obj) { OnStrike(obj); };
  _seId = seId;
}

void EnemyBulletMeteo::SetParam(int32_t damage, float delayTime, EnemyBase* enemy) {
  EnemyBulletParticleBase::SetParam(damage, enemy);
  _delayTime = delayTime;
}

void EnemyBulletMeteo::Play() {
  _isActive = true;
  gameObject()->SetActive(true);
  if (engine::ParticleSystem* marker = _targetParticle.get()) {
    marker->gameObject()->SetActive(true);
    marker->Play();
  }
  if (engine::ParticleSystem* strike = _particle.get()) {
    // The strike is emptied and held back here, so that nothing falls before Update starts it.
    strike->Clear();
    strike->Stop();
  }
  _delayLeft = _delayTime;
}

void EnemyBulletMeteo::Stop() {
  _isActive = false;
  // A negative value cancels a strike still waiting to fall.
  _delayLeft = -1;
  if (engine::ParticleSystem* strike = _particle.get()) strike->Stop();
  if (engine::ParticleSystem* marker = _targetParticle.get()) {
    marker->Stop();
    marker->gameObject()->SetActive(false);
  }
  gameObject()->SetActive(false);
}

void EnemyBulletMeteo::Update() {
  if (_delayLeft < 0) return;
  _delayLeft -= engine::Time::deltaTime();
  if (_delayLeft > 0) return;
  // Back to negative so the strike starts once. A delay of 0 is still pending and falls at the
  // next Update.
  _delayLeft = -1;
  if (engine::ParticleSystem* strike = _particle.get()) strike->Play();
}

void EnemyBulletMeteo::OnStrike(engine::GameObject* obj) {
  if (StageController::HasInstance() && IsPlayerParticleCollider(obj)) Hurt(PlayerOf(obj), {});
  // The sound and the stop follow whatever was struck.
  EnemyBase::PlaySe(_seId);
  Stop();
}

}  // namespace pomra
