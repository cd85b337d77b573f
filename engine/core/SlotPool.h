#pragma once
// Dense slots with generation counters: the one storage behind every
// generation-checked handle of the engine (object ids, routines, tweens,
// audio clips, render resources, physics colliders and bodies). A freed slot
// is reused last-freed first, which is deterministic for a given call
// sequence, and each reuse bumps the generation so stale handles resolve to
// nothing. Debug builds stop on freeing a slot that is not in use (a stale
// handle freed again).

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class SlotPool {
 public:
  // Returns {index, generation} of a fresh slot holding `value`.
  std::pair<uint32_t, uint32_t> Add(T value = T{}) {
    uint32_t index;
    if (!_free.empty()) {
      index = _free.back();
      _free.pop_back();
    } else {
      index = static_cast<uint32_t>(_slots.size());
      _slots.emplace_back();
      _size = _slots.size();
    }
    Slot& s = _slots[index];
    s.alive = true;
    s.value = std::move(value);
    ++_count;
    return {index, s.generation};
  }

  // Room for `n` slots in use at once, so that adding up to that many never allocates.
  void Reserve(size_t n) {
    _slots.reserve(n);
    _free.reserve(n);
  }

  // The slot must be alive.
  void Remove(uint32_t index) {
    assert(index < _size && _slots[index].alive && "slot freed twice or never given out");
    Slot& s = _slots[index];
    s.alive = false;
    s.value = T{};
    if (++s.generation == 0) s.generation = 1;  // generation 0 stays the invalid id
    _free.push_back(index);
    --_count;
  }

  T* Get(uint32_t index, uint32_t generation) {
    if (index >= _size || generation == 0) return nullptr;
    Slot& s = _slots[index];
    return s.alive && s.generation == generation ? &s.value : nullptr;
  }
  const T* Get(uint32_t index, uint32_t generation) const {
    return const_cast<SlotPool*>(this)->Get(index, generation);
  }
  // The live value in a slot, whatever its generation.
  T* At(uint32_t index) { return index < _size && _slots[index].alive ? &_slots[index].value : nullptr; }
  const T* At(uint32_t index) const { return const_cast<SlotPool*>(this)->At(index); }
  uint32_t GenerationAt(uint32_t index) const { return _slots[index].generation; }

  template <class F>
  void ForEach(F&& f) {
    for (Slot& s : _slots)
      if (s.alive) f(s.value);
  }

  size_t Capacity() const { return _size; }
  size_t Count() const { return _count; }

 private:
  struct Slot {
    uint32_t generation = 1;
    bool alive = false;
    T value{};
  };
  std::vector<Slot> _slots;
  std::vector<uint32_t> _free;
  // _slots.size(), kept apart: computing it divides by the slot size, and
  // every handle look-up checks it.
  size_t _size = 0;
  size_t _count = 0;
};

}  // namespace engine
