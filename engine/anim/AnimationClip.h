#pragma once
// Keyframed animation of named bones and blend shapes.

#include <string>
#include <vector>

#include "engine/anim/Pose.h"
#include "engine/core/Math.h"

namespace engine {

struct Vector3Key {
  float time = 0;  // seconds from the clip start
  Vector3 value;
};

struct QuaternionKey {
  float time = 0;  // seconds
  Quaternion value;
};

struct FloatKey {
  float time = 0;  // seconds
  float value = 0;
};

// Keys of each channel are sorted by time; an empty channel is not animated.
struct BoneTrack {
  std::string bone;
  std::vector<Vector3Key> position;     // linear
  std::vector<QuaternionKey> rotation;  // slerp
  std::vector<Vector3Key> scale;        // linear
};

struct BlendShapeTrack {
  std::string shape;
  std::vector<FloatKey> weight;  // 0..1, the renderer's morph weight scale
};

struct ClipEvent {
  std::string name;
  float normalizedTime = 0;  // 0..1 of the clip length
};

struct AnimationClip {
  std::string name;
  float length = 1;   // seconds, > 0
  bool loop = false;  // default loop flag for states that do not say
  std::vector<BoneTrack> bones;
  std::vector<BlendShapeTrack> blendShapes;
  std::vector<ClipEvent> events;  // sorted by normalizedTime
};

// Time in seconds inside the clip for a state time in seconds: wrapped on
// loops, clamped to [0, length] otherwise.
float ClipLocalTime(const AnimationClip& clip, float seconds, bool loop);

// Samples one channel at `t` seconds (already local to the clip). Before the
// first key the first value holds, after the last key the last one.
Vector3 SampleVector3(const std::vector<Vector3Key>& keys, float t, Vector3 fallback);
Quaternion SampleQuaternion(const std::vector<QuaternionKey>& keys, float t);
float SampleFloat(const std::vector<FloatKey>& keys, float t, float fallback);

// Samples a whole bone track; channels are set for the non-empty channels.
BonePose SampleBone(const BoneTrack& track, float t);

// Sorts keys and events and checks the data. Returns an empty string when
// valid, otherwise what is wrong (naming the track).
std::string FinalizeClip(AnimationClip& clip);

}  // namespace engine
