#pragma once
// Heap allocations made by this test program so far (AllocationCount.cpp
// replaces the global operator new): effects must not allocate once set up.

#include <cstdint>

namespace engine::testing {

int64_t Allocations();

}  // namespace engine::testing
