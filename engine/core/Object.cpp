#include "engine/core/Object.h"

#include <cassert>
#include <vector>

#include "engine/core/SlotPool.h"

namespace engine {
namespace {

// The engine's one slot pool: freed slots are reused last-in first-out and
// each reuse bumps the generation, so a stale id resolves to null.
struct Registry {
  SlotPool<Object*> slots;
};

// Never destroyed: objects owned by other statics (the world) may outlive
// any ordinary static at exit.
Registry& registry() {
  static Registry* r = new Registry;
  return *r;
}

}  // namespace

Object::Object() {
  auto [index, generation] = registry().slots.Add(this);
  _id = {index, generation};
}

Object::~Object() {
  SlotPool<Object*>& slots = registry().slots;
  assert(slots.Get(_id.index, _id.generation) && *slots.Get(_id.index, _id.generation) == this);
  slots.Remove(_id.index);
}

Object* Object::Resolve(ObjectId id) {
  if (!id) return nullptr;
  Object* const* o = registry().slots.Get(id.index, id.generation);
  return o ? *o : nullptr;
}

size_t Object::LiveCount() { return registry().slots.Count(); }

}  // namespace engine
