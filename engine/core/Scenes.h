#pragma once
// Scene loading: a scene is the document "Scenes/<name>" (see Template.h).
// Every change happens at the end of the frame it was asked for, so it is
// safe from inside any callback; objects marked to survive stay.

#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace engine {

class Scenes {
 public:
  // Replaces every loaded scene with `name`.
  static std::shared_ptr<AsyncOperation> Load(const std::string& name);
  // Adds `name` beside the loaded scenes over the next frames.
  static std::shared_ptr<AsyncOperation> LoadAdditiveAsync(const std::string& name);
  static std::shared_ptr<AsyncOperation> UnloadAsync(const std::string& name);
  // Builds a scene now (start-up and tests); false when its document is missing or broken.
  static bool LoadNow(const std::string& name, bool additive = false);
};

}  // namespace engine
