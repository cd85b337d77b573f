#pragma once
// Every live component of one kind, in creation order, so the render system
// gathers them without walking the scene. Components add themselves when
// made and leave when freed, so a world reset that frees everything at once
// leaves nothing dangling.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

template <class T>
class RenderRegistry {
 public:
  static std::vector<T*>& All() {
    static std::vector<T*> all;
    return all;
  }
  static void Add(T* t) {
    All().push_back(t);
    ++AddedVersion();
  }
  static void Remove(T* t) { std::erase(All(), t); }
  // Goes up whenever one is made: a frame that sees it unchanged knows
  // nothing new has arrived without looking at the list.
  static uint64_t Added() { return AddedVersion(); }

 private:
  static uint64_t& AddedVersion() {
    static uint64_t v = 0;
    return v;
  }
};

}  // namespace engine
