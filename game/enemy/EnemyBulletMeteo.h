#pragma once
// A meteor strike: a marker shows on the ground, and after _delayTime the
// strike falls. Its first collision ends it, hurting the heroine only if that
// collision was hers (a strike that first meets the floor ends there).
// References: _particle (the strike), _particleCollosion (its collision
// relay), _targetParticle (the ground marker).

#include "engine/core/Ref.h"
#include "game/audio/SoundDefine.h"
#include "game/enemy/EnemyBulletParticle.h"
#include "game/enemy/EnemyBulletRelays.h"

namespace pomra {

class EnemyBulletMeteo : public EnemyBulletParticleBase {
  ENGINE_COMPONENT(EnemyBulletMeteo)
 public:
  void Serialize(engine::Archive& ar) override;

  void Init(SoundDefine::SeType seId);
  void SetParam(int32_t damage, float delayTime, EnemyBase* enemy);
  void Play() override;
  void Stop() override;
  void Update() override;
  bool IsActive() const { return _isActive; }

 private:
  void OnStrike(engine::GameObject* obj);

  engine::Ref<EnemyBulletParticleCollision> _particleCollosion;
  engine::Ref<engine::ParticleSystem> _targetParticle;
  bool _isActive = false;
  float _delayTime = 0;
  float _delayLeft = -1;  // seconds to the strike; negative: none pending
  SoundDefine::SeType _seId = SoundDefine::SeType::None;
};

}  // namespace pomra
