#pragma once
// Generation-checked slot storage behind the render handles. Internal to the
// renderer; freed slots are reused, each reuse bumps the generation.

#include <cstdint>
#include <vector>

#include "engine/render/RenderHandles.h"

namespace engine::detail {

template <typename T, typename Tag>
class SlotPool {
 public:
  using Handle = RenderHandle<Tag>;

  Handle Add(T value) {
    uint32_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = static_cast<uint32_t>(slots_.size());
      slots_.push_back({});
    }
    Slot& s = slots_[slot];
    s.value = std::move(value);
    s.alive = true;
    return {slot + 1, s.generation};
  }

  T* Get(Handle h) {
    if (!h.valid() || h.index > slots_.size()) return nullptr;
    Slot& s = slots_[h.index - 1];
    return s.alive && s.generation == h.generation ? &s.value : nullptr;
  }
  const T* Get(Handle h) const { return const_cast<SlotPool*>(this)->Get(h); }

  // Returns false for a stale or empty handle.
  bool Remove(Handle h) {
    if (!Get(h)) return false;
    Slot& s = slots_[h.index - 1];
    s.alive = false;
    s.value = T{};
    ++s.generation;
    free_.push_back(h.index - 1);
    return true;
  }

  template <typename F>
  void ForEach(F&& f) {
    for (Slot& s : slots_)
      if (s.alive) f(s.value);
  }

  size_t Count() const { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    T value{};
    uint32_t generation = 1;
    bool alive = false;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace engine::detail
