#pragma once
// Heap allocations of this benchmark program so far. The count comes from a
// replaced operator new (BenchAllocations.cpp), so it sees the engine's and
// the standard library's allocations too.

namespace pomra::bench {

long Allocations();

}  // namespace pomra::bench
