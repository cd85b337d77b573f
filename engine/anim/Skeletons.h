#pragma once
// Bone names shared by the procedural clips, the model generator and the
// renderer. A model is animated by name, so a generated mesh must name its
// nodes exactly like this.

#include <array>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct SkeletonBone {
  std::string_view name;
  int parent = -1;       // index into the same list, smaller than the bone's own; -1 = root
  Vector3 restPosition;  // local offset from the parent at rest, units (metres)
};

// The heroine and every human-shaped character: faces +z, stands on y = 0,
// arms in T-pose along x. ".L" is the character's left (-x).
namespace HumanoidBone {
enum Index : int {
  Hips,
  Spine,
  Chest,
  Neck,
  Head,
  ShoulderL,
  UpperArmL,
  LowerArmL,
  HandL,
  ShoulderR,
  UpperArmR,
  LowerArmR,
  HandR,
  UpperLegL,
  LowerLegL,
  FootL,
  ToesL,
  UpperLegR,
  LowerLegR,
  FootR,
  ToesR,
  Count
};
}  // namespace HumanoidBone

inline constexpr std::array<SkeletonBone, HumanoidBone::Count> kHumanoidSkeleton = {{
    {"Hips", -1, {0.0f, 0.92f, 0.0f}},
    {"Spine", HumanoidBone::Hips, {0.0f, 0.10f, 0.0f}},
    {"Chest", HumanoidBone::Spine, {0.0f, 0.14f, 0.0f}},
    {"Neck", HumanoidBone::Chest, {0.0f, 0.20f, 0.0f}},
    {"Head", HumanoidBone::Neck, {0.0f, 0.08f, 0.0f}},
    {"Shoulder.L", HumanoidBone::Chest, {-0.04f, 0.17f, 0.0f}},
    {"UpperArm.L", HumanoidBone::ShoulderL, {-0.10f, 0.0f, 0.0f}},
    {"LowerArm.L", HumanoidBone::UpperArmL, {-0.24f, 0.0f, 0.0f}},
    {"Hand.L", HumanoidBone::LowerArmL, {-0.22f, 0.0f, 0.0f}},
    {"Shoulder.R", HumanoidBone::Chest, {0.04f, 0.17f, 0.0f}},
    {"UpperArm.R", HumanoidBone::ShoulderR, {0.10f, 0.0f, 0.0f}},
    {"LowerArm.R", HumanoidBone::UpperArmR, {0.24f, 0.0f, 0.0f}},
    {"Hand.R", HumanoidBone::LowerArmR, {0.22f, 0.0f, 0.0f}},
    {"UpperLeg.L", HumanoidBone::Hips, {-0.09f, -0.04f, 0.0f}},
    {"LowerLeg.L", HumanoidBone::UpperLegL, {0.0f, -0.40f, 0.0f}},
    {"Foot.L", HumanoidBone::LowerLegL, {0.0f, -0.40f, 0.0f}},
    {"Toes.L", HumanoidBone::FootL, {0.0f, -0.06f, 0.11f}},
    {"UpperLeg.R", HumanoidBone::Hips, {0.09f, -0.04f, 0.0f}},
    {"LowerLeg.R", HumanoidBone::UpperLegR, {0.0f, -0.40f, 0.0f}},
    {"Foot.R", HumanoidBone::LowerLegR, {0.0f, -0.40f, 0.0f}},
    {"Toes.R", HumanoidBone::FootR, {0.0f, -0.06f, 0.11f}},
}};

// Generic enemy rig: enough for blobs, beasts and machines alike. "Root"
// carries hops and falls, "Body" squash and lean, "Head" nods.
namespace EnemyBone {
enum Index : int { Root, Body, Head, Count };
}  // namespace EnemyBone

inline constexpr std::array<SkeletonBone, EnemyBone::Count> kEnemySkeleton = {{
    {"Root", -1, {0.0f, 0.0f, 0.0f}},
    {"Body", EnemyBone::Root, {0.0f, 0.5f, 0.0f}},
    {"Head", EnemyBone::Body, {0.0f, 0.4f, 0.1f}},
}};

// The sub-weapon drone's single animated node.
inline constexpr std::string_view kDroneRigBone = "RigMain";

// The title screen's logo node.
inline constexpr std::string_view kTitleLogoBone = "Logo";

}  // namespace engine
