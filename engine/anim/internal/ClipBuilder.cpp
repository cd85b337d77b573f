/*
 * Samples curves into keyframes and collects them in one AnimationClip. Rotate, Move and Scale
 * find or create the bone's track and fill one key list; Build finalizes the result and returns a
 * copy. The easing helpers below shape the curves.
 */
#include "engine/anim/internal/ClipBuilder.h"

#include <cmath>

namespace engine {

// Fill divides by the key count minus one, so at least two keys are needed.
ClipBuilder::ClipBuilder(std::string name, float lengthSeconds, bool loop, int keysPerTrack)
    : _keys(keysPerTrack < 2 ? 2 : keysPerTrack) {
  _clip.name = std::move(name);
  _clip.length = lengthSeconds;
  _clip.loop = loop;
}

// The reference points into the bones vector, so adding another bone may invalidate it; use it at
// once.
BoneTrack& ClipBuilder::Track(const std::string& bone) {
  for (BoneTrack& t : _clip.bones)
    if (t.bone == bone) return t;
  _clip.bones.push_back({});
  _clip.bones.back().bone = bone;
  return _clip.bones.back();
}

// Clears old keys first, so repeating a call for the same bone and channel replaces the earlier
// curve.
template <class Key, class Make>
void ClipBuilder::Fill(std::vector<Key>& keys, Make make) {
  keys.clear();
  for (int i = 0; i < _keys; ++i) {
    float phase = static_cast<float>(i) / static_cast<float>(_keys - 1);
    keys.push_back({phase * _clip.length, make(phase)});
  }
  if (_clip.loop) keys.back().value = keys.front().value;
}

ClipBuilder& ClipBuilder::Rotate(const std::string& bone, const Curve& eulerDegrees) {
  Fill(Track(bone).rotation, [&](float p) { return Quaternion::Euler(eulerDegrees(p)); });
  return *this;
}

ClipBuilder& ClipBuilder::Move(const std::string& bone, const Curve& position) {
  Fill(Track(bone).position, position);
  return *this;
}

ClipBuilder& ClipBuilder::Scale(const std::string& bone, const Curve& scale) {
  Fill(Track(bone).scale, scale);
  return *this;
}

ClipBuilder& ClipBuilder::Event(const std::string& name, float normalizedTime) {
  _clip.events.push_back({name, normalizedTime});
  return *this;
}

AnimationClip ClipBuilder::Build() {
  FinalizeClip(_clip);
  return _clip;
}

float Smooth01(float t) {
  t = Mathf::Clamp01(t);
  return t * t * (3 - 2 * t);
}

// An empty or reversed range becomes a step at a, which avoids dividing by zero.
float Window(float t, float a, float b) { return b > a ? Smooth01((t - a) / (b - a)) : (t >= a ? 1.0f : 0.0f); }

// width is the reach on each side of center and must be above zero.
float Pulse(float t, float center, float width) {
  float d = std::fabs(t - center) / width;
  return d >= 1 ? 0.0f : Smooth01(1 - d);
}

}  // namespace engine
