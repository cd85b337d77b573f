#pragma once
// Dense slots with generation counters behind the physics handles. Internal to
// engine/physics. Free slots are reused last-freed first, which is
// deterministic for a given call sequence.

#include <cstdint>
#include <utility>
#include <vector>

namespace engine::physics_detail {

template <class T>
class SlotPool {
 public:
  struct Slot {
    uint32_t generation = 1;
    bool alive = false;
    T value{};
  };

  // Returns {index, generation} of a fresh slot holding a default T.
  std::pair<uint32_t, uint32_t> Add() {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.alive = true;
    s.value = T{};
    ++count_;
    return {index, s.generation};
  }

  void Remove(uint32_t index) {
    Slot& s = slots_[index];
    s.alive = false;
    s.value = T{};
    if (++s.generation == 0) s.generation = 1;  // generation 0 stays the invalid id
    free_.push_back(index);
    --count_;
  }
  T* Get(uint32_t index, uint32_t generation) {
    if (index >= slots_.size() || generation == 0) return nullptr;
    Slot& s = slots_[index];
    return s.alive && s.generation == generation ? &s.value : nullptr;
  }
  const T* Get(uint32_t index, uint32_t generation) const {
    return const_cast<SlotPool*>(this)->Get(index, generation);
  }
  T* At(uint32_t index) { return index < slots_.size() && slots_[index].alive ? &slots_[index].value : nullptr; }
  const T* At(uint32_t index) const { return const_cast<SlotPool*>(this)->At(index); }
  uint32_t GenerationAt(uint32_t index) const { return slots_[index].generation; }
  size_t Capacity() const { return slots_.size(); }
  size_t Count() const { return count_; }

 private:
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t count_ = 0;
};

}  // namespace engine::physics_detail
