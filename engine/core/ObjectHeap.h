#pragma once
// Memory for engine objects (game objects and components). Objects of the
// same size reuse each other's blocks: a copy of a template made after one
// was destroyed takes the freed blocks back instead of asking the system
// heap, so a steady stream of spawns, hits and effects costs no allocation.
// Blocks are kept for the next object, never given back (the peak stays
// reserved). Sanitizer builds use the plain heap, so that a use after
// destruction is still caught there.

#include <cstddef>

namespace engine {

class ObjectHeap {
 public:
  static void* Allocate(size_t size);
  static void Free(void* p, size_t size) noexcept;
  // Blocks handed out from the system heap so far (reused ones not counted).
  static size_t SystemBlocks();
};

}  // namespace engine
