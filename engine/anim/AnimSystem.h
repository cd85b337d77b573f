#pragma once
// Steps every enabled Animator once per frame, after behaviours' Update and before their
// LateUpdate, by the frame's scaled seconds (Time::deltaTime()), in the order the
// animators were enabled. It also owns the clip library the controller loader resolves
// clip names against: the built-in procedural clips, then "<resource root>/Animation/<name>.json".

#include <vector>

#include "engine/anim/ClipRegistry.h"
#include "engine/core/World.h"

namespace engine {

class Animator;

class AnimSystem final : public WorldSystem {
 public:
  // The installed system, or null before InstallAnimSystem().
  static AnimSystem* Get();

  ClipRegistry& clips() { return _clips; }

  void Add(Animator* a);
  void Remove(Animator* a);

  void Update(float dt) override;

 private:
  friend void InstallAnimSystem();
  AnimSystem();
  ClipRegistry _clips;
  std::vector<Animator*> _animators;
};

}  // namespace engine
