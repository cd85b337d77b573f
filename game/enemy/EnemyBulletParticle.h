#pragma once
// Particle attacks of the enemies: emitters on the enemy whose particles hurt
// the heroine whenever they touch her particle collider (a child of hers
// tagged "PlayerParticleCollider"). The damage counts as the enemy's own, so
// her physical reductions apply.
//   EnemyBulletBubble: every colliding bubble hurts.
//   EnemyBulletFire: hurts and sets her burning.
//   EnemyBulletThumder: hurts.
// Each sits on its particle system's object; its enemy sets damage and
// owner at its own set-up and plays and stops it.

#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystemComponent.h"
#include "game/enemy/EnemyBase.h"
#include "game/frame/IHPHolder.h"

namespace pomra {

class PlayerController;

class EnemyBulletParticleBase : public engine::Behaviour {
  ENGINE_COMPONENT(EnemyBulletParticleBase)
 public:
  void Serialize(engine::Archive& ar) override;
  void Awake() override;
  EnemyBase* GetOwner() const { return _owner.get(); }
  void SetParam(int32_t damage, EnemyBase* enemy);
  virtual void Play();
  virtual void Stop();
  int32_t Damage() const { return _damage; }

 protected:
  // The heroine behind a "PlayerParticleCollider" object, or null.
  static PlayerController* PlayerOf(engine::GameObject* obj);
  static bool IsPlayerParticleCollider(engine::GameObject* obj);
  // Hurts her by _damage with elems, the owner's object as the attacker.
  void Hurt(PlayerController* player, ElementTypes elems);

  int32_t _damage = 0;
  engine::Ref<EnemyBase> _owner;
  engine::Ref<engine::ParticleSystem> _particle;
  bool _isCritical = false;  // carried, never read
};

class EnemyBulletBubble : public EnemyBulletParticleBase {
  ENGINE_COMPONENT(EnemyBulletBubble)
 public:
  void OnParticleCollision(engine::GameObject* other) override;
};

class EnemyBulletFire : public EnemyBulletParticleBase {
  ENGINE_COMPONENT(EnemyBulletFire)
 public:
  static constexpr std::array<ElementType, 1> DAMAGE_TYPE_ARRAY = {ElementType::Fire};
  void OnParticleCollision(engine::GameObject* other) override;
};

class EnemyBulletThumder : public EnemyBulletParticleBase {
  ENGINE_COMPONENT(EnemyBulletThumder)
 public:
  void OnParticleCollision(engine::GameObject* other) override;
};

}  // namespace pomra
