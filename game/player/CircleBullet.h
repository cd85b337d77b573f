#pragma once
// An elemental orb circling the heroine: it hurts every enemy it touches, each
// enemy at most once per cool-down. The circle combo turns it into an orb of
// all four elements at double damage.

#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "game/data/TableBase.h"
#include "game/frame/Enums.h"
#include "game/frame/IHPHolder.h"

namespace pomra {

class EnemyBase;
class PlayerParams;

class CircleBullet : public engine::Behaviour {
  ENGINE_COMPONENT(CircleBullet)
 public:
  static constexpr float DAMAGE_RATE = 0.2f;
  static constexpr float COOL_TIME = 0.3f;  // seconds between two hits of one enemy
  static constexpr float CIRCLE_COMBO_DAMAGE_RATE = 2.0f;
  // More enemies than a floor holds at once; a full list skips the hit rather than grow.
  static constexpr size_t COOL_TIME_CAPACITY = 64;

  struct ObjEntry : KeyAndValue<ElementType, engine::Ref<engine::GameObject>> {};
  using Table = TableBase<ElementType, engine::Ref<engine::GameObject>, ObjEntry>;

  void Serialize(engine::Archive& ar) override;
  void Update() override;

  void Initialize(PlayerParams* params);
  void ClearCoolTime() { _coolTimeCount = 0; }
  void SetVisible(bool visible);
  void SetSkillType(SkillType skill);
  void SetType(ElementType elem);

  // The damage of one touch from the heroine's current attack.
  int GetDamage() const;
  // What entered one of its trigger volumes.
  void OnHit(engine::GameObject* obj);

  bool IsCircleCombo() const { return _isCircleCombo; }
  ElementTypes GetElementTypes() const { return {_elementTypes.data(), _elementCount}; }
  // Seconds until this orb may hit the enemy again (0: it may).
  float CoolTime(EnemyBase* enemy) const;

 private:
  engine::GameObject* Visual(ElementType elem) const;

  Table _objTable;
  engine::Ref<engine::Collider> _collisionNormal;
  engine::Ref<engine::Collider> _collisionCombo;
  bool _isCircleCombo = false;
  std::array<ElementType, 4> _elementTypes{};
  size_t _elementCount = 0;
  PlayerParams* _player = nullptr;
  std::array<EnemyBase*, COOL_TIME_CAPACITY> _coolTimeKeys{};
  std::array<float, COOL_TIME_CAPACITY> _coolTimeValues{};
  size_t _coolTimeCount = 0;
};

}  // namespace pomra
