#pragma once
// Heap allocations of the program so far: every bench (and each test program
// that checks a path allocates nothing) links the one replaced global
// operator new (AllocationCounter.cpp), so the count covers the engine's and
// the standard library's allocations too, and all count the same way. Read it
// before and after the measured frames.

#include <cstdint>

namespace pomra::bench {

int64_t Allocations();

}  // namespace pomra::bench
