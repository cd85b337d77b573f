#include "engine/input/InputSystem.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

class InputSystem : public WorldSystem {
 public:
  // Reading input begins the frame on first use; this covers frames where nobody read it.
  void Update(float) override { Input::BeginFrame(); }
};

}  // namespace

void RegisterInputComponents() {}

void InstallInputSystem() {
  static InputSystem system;
  static bool installed = false;
  if (installed) return;
  installed = true;
  World::Get().AddSystem(&system);
}

}  // namespace engine
