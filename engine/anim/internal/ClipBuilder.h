#pragma once
// Builds keyframed clips from functions of the clip phase (0..1), sampled at
// evenly spaced keys. Looping clips get a last key equal to the first, so the
// wrap is seamless whatever rounding the functions have.

#include <functional>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine {

class ClipBuilder {
 public:
  using Curve = std::function<Vector3(float phase)>;

  ClipBuilder(std::string name, float lengthSeconds, bool loop, int keysPerTrack = 17);

  // Euler angles in degrees (applied z, x, then y).
  ClipBuilder& Rotate(const std::string& bone, const Curve& eulerDegrees);
  // Absolute local position (use the skeleton's rest offset plus a motion).
  ClipBuilder& Move(const std::string& bone, const Curve& position);
  ClipBuilder& Scale(const std::string& bone, const Curve& scale);
  ClipBuilder& Event(const std::string& name, float normalizedTime);

  AnimationClip Build();

 private:
  BoneTrack& Track(const std::string& bone);
  template <class Key, class Make>
  void Fill(std::vector<Key>& keys, Make make);

  AnimationClip _clip;
  int _keys;
};

// Easing helpers for the curves.
float Smooth01(float t);                          // smoothstep on [0, 1], clamped
float Window(float t, float a, float b);          // rises 0->1 over [a, b]
float Pulse(float t, float center, float width);  // 1 at center, 0 beyond +-width (smooth)

}  // namespace engine
