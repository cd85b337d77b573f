/*
 * Recycles the memory of small objects through free lists, one per 16-byte size step. Where reuse
 * is on, Free pushes a block and Allocate pops the newest one, asking the system only when that
 * list is empty. Both derive the list from the size, so a block must be freed with the size it was
 * allocated with.
 */
#include "engine/core/ObjectHeap.h"

#include <new>
#include <vector>

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kReuse = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kReuse = false;
#else
constexpr bool kReuse = true;
#endif
#else
constexpr bool kReuse = true;
#endif

constexpr size_t kGrain = 16;
constexpr size_t kClasses = 64;  // up to 1 KiB; larger objects use the heap

struct FreeBlock {
  FreeBlock* next;
};

struct Heap {
  FreeBlock* free[kClasses] = {};
  size_t systemBlocks = 0;
};

// Never destroyed: objects owned by statics may be freed after any ordinary
// static is gone.
Heap& heap() {
  static Heap* h = new Heap;
  return *h;
}

// Rounds up: 40 bytes give class 3, a 48-byte block; 1009 bytes give 64, past the last list.
size_t ClassOf(size_t size) { return (size + kGrain - 1) / kGrain; }

}  // namespace

void* ObjectHeap::Allocate(size_t size) {
  size_t c = ClassOf(size);
  Heap& h = heap();
  if (kReuse && c < kClasses) {
    if (FreeBlock* b = h.free[c]) {
      h.free[c] = b->next;
      return b;
    }
    ++h.systemBlocks;
    return ::operator new(c * kGrain);
  }
  ++h.systemBlocks;
  return ::operator new(size);
}

void ObjectHeap::Free(void* p, size_t size) noexcept {
  if (!p) return;
  size_t c = ClassOf(size);
  if (kReuse && c < kClasses) {
    // The link overwrites the dead object's first bytes, so the lists need no extra memory.
    auto* b = static_cast<FreeBlock*>(p);
    b->next = heap().free[c];
    heap().free[c] = b;
    return;
  }
  ::operator delete(p);
}

size_t ObjectHeap::SystemBlocks() { return heap().systemBlocks; }

}  // namespace engine
