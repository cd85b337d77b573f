#pragma once
// One lasting element state on an enemy or on the heroine: a burn that ticks
// for a while, or the ice resistance that, worn down, freezes its holder.

#include <cstdint>

#include "game/frame/Enums.h"

namespace pomra {

struct ElementInfo {
  static constexpr float FIRE_TIME = 2.0f;  // seconds a burn lasts
  static constexpr float ICE_TIME = 0.27f;  // seconds a freeze lasts
  static constexpr float FIRE_INTERVAL_TIME = 0.4f;
  static constexpr int32_t FIRE_DAMAGE = 6;  // one tick, before the element combo

  ElementInfo() = default;
  ElementInfo(ElementType element, int32_t elementalHp);

  // A new hit of the same element: the burn or the freeze starts over (the
  // burn's tick interval runs on).
  void Reset();
  // After a tick (fire) or a thaw (ice, resistance full again).
  void ResetIntervalTimer();

  int32_t _elementalBaseHp = 0;
  int32_t ElementalHp = 0;
  ElementType Element = ElementType::None;
  float Timer = 0;
  float IntervalTimer = 0;
  int32_t Damage = 0;
};

}  // namespace pomra
