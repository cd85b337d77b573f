#pragma once
// Every heap allocation of the bench process, counted (AllocationCounter.cpp
// replaces the global operator new).

#include <atomic>

namespace bench {

extern std::atomic<long> gAllocations;

inline long Allocations() { return gAllocations.load(std::memory_order_relaxed); }

}  // namespace bench
