/*
 * Holds the running state of an elemental effect, with values set for ice and fire only.
 */
#include "game/enemy/ElementInfo.h"

namespace pomra {

ElementInfo::ElementInfo(ElementType element, int32_t elementalHp)
    : _elementalBaseHp(elementalHp), Element(element) {
  if (element == ElementType::Ice) {
    Timer = ICE_TIME;
    ElementalHp = elementalHp;
  } else if (element == ElementType::Fire) {
    Damage = FIRE_DAMAGE;
    Timer = FIRE_TIME;
    IntervalTimer = FIRE_INTERVAL_TIME;
  }
}

void ElementInfo::Reset() {
  if (Element == ElementType::Ice) {
    // Renews the duration only; ElementalHp keeps what is left until ResetIntervalTimer() refills
    // it from the constructor's value.
    Timer = ICE_TIME;
  } else if (Element == ElementType::Fire) {
    // IntervalTimer is left alone, so renewing the fire does not delay its running interval.
    Timer = FIRE_TIME;
    Damage = FIRE_DAMAGE;
  }
}

void ElementInfo::ResetIntervalTimer() {
  if (Element == ElementType::Ice)
    ElementalHp = _elementalBaseHp;
  else if (Element == ElementType::Fire)
    IntervalTimer = FIRE_INTERVAL_TIME;
}

}  // namespace pomra
