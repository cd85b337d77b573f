#pragma once
// The render handles over the engine's generation-checked slots. Internal to
// the renderer.

#include <cstdint>
#include <vector>

#include "engine/core/SlotPool.h"
#include "engine/render/RenderHandles.h"

namespace engine::detail {

template <typename T, typename Tag>
class SlotPool {
 public:
  using Handle = RenderHandle<Tag>;

  // Render handles count slots from 1, so a zeroed handle names nothing.
  Handle Add(T value) {
    auto [index, generation] = _pool.Add(std::move(value));
    return {index + 1, generation};
  }
  T* Get(Handle h) { return h.valid() ? _pool.Get(h.index - 1, h.generation) : nullptr; }
  const T* Get(Handle h) const { return h.valid() ? _pool.Get(h.index - 1, h.generation) : nullptr; }
  // Returns false for a stale or empty handle.
  bool Remove(Handle h) {
    if (!Get(h)) return false;
    _pool.Remove(h.index - 1);
    return true;
  }
  template <typename F>
  void ForEach(F&& f) {
    _pool.ForEach(std::forward<F>(f));
  }
  size_t Count() const { return _pool.Count(); }

 private:
  engine::SlotPool<T> _pool;
};

}  // namespace engine::detail
