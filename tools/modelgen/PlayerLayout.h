#pragma once
// Shared measurements of the heroine, so that every dress part fits the body.
// Bone positions come from the humanoid skeleton; these are the shapes on it.

#include "engine/core/Math.h"

namespace modelgen::heroine {

using engine::Vector3;

// Big chibi head: an ellipsoid resting on the neck.
inline constexpr Vector3 kHeadCentre{0.0f, 1.72f, 0.0f};
inline constexpr Vector3 kHeadRadii{0.357f, 0.323f, 0.34f};

// Torso pieces (centre, radii) of the bare body; clothes wrap them a little larger.
inline constexpr Vector3 kChestCentre{0.0f, 1.24f, 0.0f};
inline constexpr Vector3 kChestRadii{0.16f, 0.15f, 0.115f};
inline constexpr Vector3 kWaistCentre{0.0f, 1.05f, 0.0f};
inline constexpr Vector3 kWaistRadii{0.14f, 0.12f, 0.10f};
inline constexpr Vector3 kPelvisCentre{0.0f, 0.93f, 0.0f};
inline constexpr Vector3 kPelvisRadii{0.155f, 0.10f, 0.115f};

inline constexpr float kArmY = 1.33f;
inline constexpr float kUpperArmRadius = 0.05f;
inline constexpr float kLowerArmRadius = 0.045f;
inline constexpr float kLegX = 0.09f;
inline constexpr float kUpperLegRadius = 0.072f;
inline constexpr float kLowerLegRadius = 0.06f;

// A point on the front of the head's surface at (x, y), pushed out by `lift`.
inline Vector3 FaceSurface(float x, float y, float lift) {
  float u = x / kHeadRadii.x, v = (y - kHeadCentre.y) / kHeadRadii.y;
  float w = 1.0f - u * u - v * v;
  float z = kHeadRadii.z * (w > 0 ? std::sqrt(w) : 0.0f);
  return {x, y, z + lift};
}

}  // namespace modelgen::heroine
