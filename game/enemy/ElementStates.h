#pragma once
// The lasting element states on one enemy, at most one per element, kept in
// fixed room. Her fire starts a burn again on every hit after the last one
// ended, and that hit must allocate nothing.

#include <array>
#include <cstddef>
#include <utility>

#include "game/enemy/ElementInfo.h"

namespace pomra {

class ElementStates {
 public:
  // The state of e, or null when it has none.
  ElementInfo* Find(ElementType e) { return Has(e) ? &_infos[Index(e)] : nullptr; }
  const ElementInfo* Find(ElementType e) const { return Has(e) ? &_infos[Index(e)] : nullptr; }
  // The state of e, begun as ElementInfo(e, elementalHp) when it had none;
  // second tells whether it was begun now. Null for a value outside the enum.
  std::pair<ElementInfo*, bool> TryEmplace(ElementType e, int32_t elementalHp) {
    if (!InRange(e)) return {nullptr, false};
    const size_t i = Index(e);
    if (_on[i]) return {&_infos[i], false};
    _infos[i] = ElementInfo(e, elementalHp);
    _on[i] = true;
    return {&_infos[i], true};
  }
  void Erase(ElementType e) {
    if (InRange(e)) _on[Index(e)] = false;
  }

 private:
  static constexpr size_t kSlots = static_cast<size_t>(ElementType::Max) + 1;
  static bool InRange(ElementType e) {
    return static_cast<int32_t>(e) >= 0 && static_cast<size_t>(e) < kSlots;
  }
  static size_t Index(ElementType e) { return static_cast<size_t>(e); }
  bool Has(ElementType e) const { return InRange(e) && _on[Index(e)]; }

  std::array<ElementInfo, kSlots> _infos{};
  std::array<bool, kSlots> _on{};
};

}  // namespace pomra
