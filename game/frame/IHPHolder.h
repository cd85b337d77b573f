#pragma once
// What a hit-point bar reads from its owner, and the one way to hurt it.
// The heroine and every enemy implement it.

#include <cstdint>
#include <span>

#include "game/frame/Enums.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pomra {

// The elements a hit carries; empty for a plain hit. A span so that callers
// pass their fixed arrays without building a list per hit.
using ElementTypes = std::span<const ElementType>;

class IHPHolder {
 public:
  virtual ~IHPHolder() = default;
  virtual int32_t CurrentHp() const = 0;
  virtual int32_t MaxHp() const = 0;
  virtual int32_t DefaultMaxHp() const = 0;
  // Screen pixels the bar floats above the owner's position.
  virtual float HpBarHight() const = 0;
  virtual bool DispHpText() const = 0;
  virtual bool HpBarFlexible() const = 0;
  virtual engine::Transform* GetTransform() = 0;
  // Applies a hit; returns the damage actually taken (0 when refused).
  // attackerObj is the object that dealt it, or null.
  virtual int32_t OnDamage(int32_t damage, ElementTypes elemTypes, bool isCritical, engine::GameObject* attackerObj,
                           bool isChangeDamageState) = 0;
};

}  // namespace pomra
