#pragma once
// Local bone transforms as produced by sampling and blending clips.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// Which parts of a BonePose some clip actually drives. A channel no clip
// drives keeps whatever the model's own rest transform says.
enum BoneChannel : uint8_t {
  kChannelNone = 0,
  kChannelPosition = 1,
  kChannelRotation = 2,
  kChannelScale = 4,
};

struct BonePose {
  Vector3 position = Vector3::zero();            // local, units
  Quaternion rotation = Quaternion::identity();  // local
  Vector3 scale = Vector3::one();
  uint8_t channels = kChannelNone;  // BoneChannel bits that are animated
};

}  // namespace engine
