#pragma once
// Every live component of one kind, in creation order, so the render system
// gathers them without walking the scene. Components add themselves when
// made and leave when freed, so a world reset that frees everything at once
// leaves nothing dangling.

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class RenderRegistry {
 public:
  static std::vector<T*>& All() {
    static std::vector<T*> all;
    return all;
  }
  static void Add(T* t) { All().push_back(t); }
  static void Remove(T* t) { std::erase(All(), t); }
};

}  // namespace engine
