#pragma once
// The few things an enemy asks of its HP bar, kept in one place so the enemy
// code does not depend on how the HUD builds its bars.

#include <cstdint>

namespace engine {
class GameObject;
}

namespace pomra {

class HPBar;

struct EnemyHpBarLink {
  static engine::GameObject* ObjectOf(HPBar* bar);
  static void SetDamage(HPBar* bar, int32_t damage, bool isCritical);
  static void SetVisible(HPBar* bar, bool visible);
};

}  // namespace pomra
