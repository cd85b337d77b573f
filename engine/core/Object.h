#pragma once
// Identity of engine objects. Every GameObject and Component holds a slot in
// one registry; an ObjectId is (slot, generation), so a stale id to a
// destroyed object resolves to null instead of to whatever reuses the slot.

#include <cstdint>
#include <string>

#include "engine/core/ObjectHeap.h"

namespace engine {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr explicit operator bool() const { return generation != 0; }
};

// One 64-bit number for an id (services that carry an opaque owner: physics
// colliders, particle hits): index in the high half, generation in the low.
constexpr uint64_t PackObjectId(ObjectId id) { return (uint64_t{id.index} << 32) | id.generation; }
constexpr ObjectId UnpackObjectId(uint64_t v) {
  return {static_cast<uint32_t>(v >> 32), static_cast<uint32_t>(v & 0xFFFFFFFFu)};
}

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Every game object and component lives in the object heap (ObjectHeap.h).
  static void* operator new(size_t size) { return ObjectHeap::Allocate(size); }
  static void operator delete(void* p, size_t size) noexcept { ObjectHeap::Free(p, size); }

  ObjectId id() const { return _id; }
  // Looks an id up; null when the object is gone.
  static Object* Resolve(ObjectId id);
  // Objects alive right now (for leak checks in tests).
  static size_t LiveCount();

 private:
  ObjectId _id;
};

// An untyped reference to an object, as stored in documents.
class RefBase {
 public:
  virtual ~RefBase() = default;
  ObjectId id() const { return _id; }
  void Reset() { _id = {}; }
  // Binds to `target` (a GameObject or a component) when the type fits. The
  // document loader calls this to resolve "#name" references.
  virtual bool Bind(Object* target) = 0;
  virtual const char* ExpectedType() const = 0;

 protected:
  ObjectId _id;
};

}  // namespace engine
