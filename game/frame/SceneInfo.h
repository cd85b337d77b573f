#pragma once
// What a scene change hands to the scene it opens. Each kind of scene that
// needs something to start from derives its own.

namespace pomra {

class SceneInfo {
 public:
  virtual ~SceneInfo() = default;
};

}  // namespace pomra
