#pragma once
// Physics handles use the engine's generation-checked slots as they are.

#include "engine/core/SlotPool.h"

namespace engine::physics_detail {

template <class T>
using SlotPool = engine::SlotPool<T>;

}  // namespace engine::physics_detail
