/*
 * Samples keyframe tracks at a time within a clip. FinalizeClip has to run first, because the key
 * search is binary and needs sorted keys. After that ClipLocalTime turns a state's time into clip
 * time, and SampleBone evaluates each channel that has keys.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Index of the last key whose time is <= t (keys non-empty, t inside the range).
template <class Key>
size_t KeyBefore(const std::vector<Key>& keys, float t) {
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

template <class Key, class Lerp>
auto SampleKeys(const std::vector<Key>& keys, float t, Lerp lerp) {
  // These two exits hold the end values and also guarantee that key i + 1 exists below.
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  size_t i = KeyBefore(keys, t);
  const Key& a = keys[i];
  const Key& b = keys[i + 1];
  float span = b.time - a.time;
  // With keys at 0.5 and 1.5, t = 0.75 gives u = 0.25.
  float u = span > 0 ? (t - a.time) / span : 1.0f;
  return lerp(a.value, b.value, u);
}

template <class Key>
void SortKeys(std::vector<Key>& keys) {
  // Stable, so keys sharing a time keep their authored order. Two keys at 1.0 make a jump: the
  // first ends the stretch before, the second starts the one after.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

float ClipLocalTime(const AnimationClip& clip, float seconds, bool loop) {
  if (clip.length <= 0) return 0;
  if (loop) {
    // fmod keeps the sign of its input: with length 2, -0.5 stays -0.5 and becomes 1.5. A looped
    // time of exactly 2 wraps to 0, while an unlooped one stays at 2.
    float t = std::fmod(seconds, clip.length);
    return t < 0 ? t + clip.length : t;
  }
  return Mathf::Clamp(seconds, 0.0f, clip.length);
}

Vector3 SampleVector3(const std::vector<Vector3Key>& keys, float t, Vector3 fallback) {
  if (keys.empty()) return fallback;
  return SampleKeys(keys, t, [](Vector3 a, Vector3 b, float u) { return Vector3::LerpUnclamped(a, b, u); });
}

Quaternion SampleQuaternion(const std::vector<QuaternionKey>& keys, float t) {
  if (keys.empty()) return Quaternion::identity();
  return SampleKeys(keys, t, [](Quaternion a, Quaternion b, float u) { return Quaternion::SlerpUnclamped(a, b, u); });
}

float SampleFloat(const std::vector<FloatKey>& keys, float t, float fallback) {
  if (keys.empty()) return fallback;
  return SampleKeys(keys, t, [](float a, float b, float u) { return a + (b - a) * u; });
}

BonePose SampleBone(const BoneTrack& track, float t) {
  BonePose p;
  // A channel without keys leaves its bit unset, so the defaults in `p` are not mistaken for
  // animated values.
  if (!track.position.empty()) {
    p.position = SampleVector3(track.position, t, Vector3::zero());
    p.channels |= kChannelPosition;
  }
  if (!track.rotation.empty()) {
    p.rotation = SampleQuaternion(track.rotation, t);
    p.channels |= kChannelRotation;
  }
  if (!track.scale.empty()) {
    p.scale = SampleVector3(track.scale, t, Vector3::one());
    p.channels |= kChannelScale;
  }
  return p;
}

std::string FinalizeClip(AnimationClip& clip) {
  // Written as !(length > 0) so that NaN is refused too. An error returns at once and leaves later
  // tracks unsorted, so a refused clip must not be sampled.
  if (!(clip.length > 0) || !std::isfinite(clip.length)) return "length must be a positive number of seconds";
  for (auto& track : clip.bones) {
    if (track.bone.empty()) return "a bone track has no bone name";
    SortKeys(track.position);
    SortKeys(track.rotation);
    SortKeys(track.scale);
    // Slerp expects unit quaternions, so authored rotations are normalized once here rather than
    // at each sample.
    for (auto& k : track.rotation) k.value = k.value.normalized();
  }
  for (auto& track : clip.blendShapes) {
    if (track.shape.empty()) return "a blend-shape track has no shape name";
    SortKeys(track.weight);
  }
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.normalizedTime < b.normalizedTime; });
  return {};
}

}  // namespace engine
