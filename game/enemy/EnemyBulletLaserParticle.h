#pragma once
// A particle laser: while it plays, touching the heroine hurts her once per
// cool-down; where it meets something its hit volume is placed.
// References: _baseObj, _mainParticleSystem (with its collision sender),
// _effectParticleSystem, _emitterParticleSystem, _laserCollider.

#include "engine/core/Ref.h"
#include "game/enemy/EnemyBulletParticle.h"
#include "game/enemy/ParticleCollisionEventSender.h"

namespace pomra {

class EnemyBulletLaserParticle : public EnemyBulletParticleBase {
  ENGINE_COMPONENT(EnemyBulletLaserParticle)
 public:
  void Serialize(engine::Archive& ar) override;

  void Init();
  void SetParam(int32_t damage, float coolTime, EnemyBase* enemy);
  void Play() override;
  void Stop() override;
  void Update() override;
  bool IsHit() const { return _isHit; }

 private:
  void OnParticleEnter(engine::GameObject* obj);
  void OnCollisionPos(engine::GameObject* obj, engine::Vector3 point);
  void SetPlaying(bool playing);

  engine::Ref<engine::GameObject> _baseObj;
  engine::Ref<engine::ParticleSystem> _mainParticleSystem;
  engine::Ref<ParticleCollisionEventSender> _mainParticleSystemEventSender;
  engine::Ref<engine::ParticleSystem> _effectParticleSystem;
  engine::Ref<engine::ParticleSystem> _emitterParticleSystem;
  engine::Ref<engine::Transform> _laserCollider;
  bool _isHit = false;
  float _coolTime = 0;
  float _coolLeft = 0;
  engine::Ref<engine::GameObject> _preHitObj;
};

}  // namespace pomra
