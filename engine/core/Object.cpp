#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 0;
};

// Freed slots are reused last-in first-out; each reuse bumps the generation.
struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used
  std::vector<uint32_t> freeList;
  size_t live = 0;
};

// Never destroyed: objects owned by other statics (the world) may outlive
// any ordinary static at exit.
Registry& registry() {
  static Registry* r = new Registry;
  return *r;
}

}  // namespace

Object::Object() {
  Registry& r = registry();
  uint32_t index;
  if (!r.freeList.empty()) {
    index = r.freeList.back();
    r.freeList.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back({});
  }
  Slot& s = r.slots[index];
  s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
  s.object = this;
  _id = {index, s.generation};
  ++r.live;
}

Object::~Object() {
  Registry& r = registry();
  Slot& s = r.slots[_id.index];
  assert(s.object == this);
  s.object = nullptr;
  r.freeList.push_back(_id.index);
  --r.live;
}

Object* Object::Resolve(ObjectId id) {
  if (!id) return nullptr;
  Registry& r = registry();
  if (id.index >= r.slots.size()) return nullptr;
  const Slot& s = r.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return registry().live; }

}  // namespace engine
