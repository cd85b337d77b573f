/*
 * Builds animation clips in code and hands them to a ClipRegistry. Each clip function chains Move,
 * Rotate and Scale calls on a ClipBuilder, pairing a bone name with a curve over the clip phase,
 * which is 0 at the start and 1 at the end, and Build returns the finished clip by value. Humanoid
 * and enemy bone names and rest offsets come from the tables in Skeletons.h. Small lambdas such as
 * a sine or an eased ramp are shared by several bones of one clip, which keeps their motion in
 * step. No state here is carried from one clip to the next.
 */
#include "engine/anim/ProceduralClips.h"

#include <cmath>

#include "engine/anim/Skeletons.h"
#include "engine/anim/internal/ClipBuilder.h"

namespace engine {

namespace {

// One full turn, so sin(kTau * p) makes exactly one period over the phase and a looping curve ends
// where it began.
constexpr float kTau = 2.0f * Mathf::PI;

// The index is not checked, so it must be an enum value below Count.
std::string Bone(int humanoidIndex) { return std::string(kHumanoidSkeleton[humanoidIndex].name); }
// Move keys hold absolute local positions, so a curve has to add its motion to this offset;
// without it the hips would drop to their parent's origin.
Vector3 Rest(int humanoidIndex) { return kHumanoidSkeleton[humanoidIndex].restPosition; }
std::string EnemyBoneName(int index) { return std::string(kEnemySkeleton[index].name); }
Vector3 EnemyRest(int index) { return kEnemySkeleton[index].restPosition; }

// Arms hang this far below the T-pose, degrees.
constexpr float kArmDown = 72.0f;

namespace H = HumanoidBone;

AnimationClip HumanoidIdle() {
  auto breath = [](float p) { return std::sin(kTau * p); };
  return ClipBuilder("Humanoid_Idle", 2.4f, true)
      .Move(Bone(H::Hips), [](float p) { return Rest(H::Hips) + Vector3(0, 0.004f * std::cos(kTau * p), 0); })
      .Rotate(Bone(H::Spine), [=](float p) { return Vector3(1.0f * breath(p), 0, 0); })
      .Rotate(Bone(H::Chest), [=](float p) { return Vector3(-2.0f * breath(p), 0, 0); })
      .Rotate(Bone(H::Head), [=](float p) { return Vector3(1.5f * breath(p), 2.0f * std::sin(kTau * p * 1), 0); })
      .Rotate(Bone(H::UpperArmL), [=](float p) { return Vector3(0, 0, kArmDown + 2.0f * breath(p)); })
      .Rotate(Bone(H::UpperArmR), [=](float p) { return Vector3(0, 0, -kArmDown - 2.0f * breath(p)); })
      .Rotate(Bone(H::LowerArmL), [](float) { return Vector3(0, 15, 0); })
      .Rotate(Bone(H::LowerArmR), [](float) { return Vector3(0, -15, 0); })
      .Build();
}

AnimationClip HumanoidRun() {
  auto s = [](float p) { return std::sin(kTau * p); };
  return ClipBuilder("Humanoid_Run", 0.66f, true)
      .Move(Bone(H::Hips), [=](float p) { return Rest(H::Hips) + Vector3(0, -0.02f + 0.025f * std::fabs(s(p)), 0); })
      .Rotate(Bone(H::Hips), [=](float p) { return Vector3(0, 8.0f * s(p), 0); })
      .Rotate(Bone(H::Spine), [](float) { return Vector3(10, 0, 0); })
      .Rotate(Bone(H::Chest), [=](float p) { return Vector3(0, -10.0f * s(p), 0); })
      .Rotate(Bone(H::UpperLegL), [=](float p) { return Vector3(-35.0f * s(p), 0, 0); })
      .Rotate(Bone(H::UpperLegR), [=](float p) { return Vector3(35.0f * s(p), 0, 0); })
      .Rotate(Bone(H::LowerLegL), [=](float p) { return Vector3(15.0f + 45.0f * std::max(0.0f, -s(p)), 0, 0); })
      .Rotate(Bone(H::LowerLegR), [=](float p) { return Vector3(15.0f + 45.0f * std::max(0.0f, s(p)), 0, 0); })
      .Rotate(Bone(H::UpperArmL), [=](float p) { return Vector3(30.0f * s(p), 0, kArmDown - 5); })
      .Rotate(Bone(H::UpperArmR), [=](float p) { return Vector3(-30.0f * s(p), 0, -kArmDown + 5); })
      .Rotate(Bone(H::LowerArmL), [](float) { return Vector3(0, 70, 0); })
      .Rotate(Bone(H::LowerArmR), [](float) { return Vector3(0, -70, 0); })
      .Build();
}

// One cycle of the attack is one firing interval. The recoil kicks sit at the
// fifths of the cycle, where the default multi-shot volleys leave the gun.
AnimationClip HumanoidAttack() {
  // Each kick spans 0.06 either side of its centre, so the first rises from 0.17, is half up at
  // 0.2, peaks at 0.23 and is gone by 0.29. The next starts at 0.37, so kicks do not overlap and
  // the sum stays within 0 to 1. The last ends at 0.89, which leaves the loop seam at zero.
  auto recoil = [](float p) {
    float r = 0;
    for (float k : {0.2f, 0.4f, 0.6f, 0.8f}) r += Pulse(p, k + 0.03f, 0.06f);
    return r;
  };
  // 41 keys put one every 0.025 of the cycle, enough to follow the narrow kicks. The default 17
  // would be 0.0625 apart, wider than half a kick, and would catch each one at a different height.
  return ClipBuilder("Humanoid_Attack", 1.0f, true, 41)
      .Rotate(Bone(H::Spine), [](float) { return Vector3(0, 15, 0); })
      .Rotate(Bone(H::Chest), [=](float p) { return Vector3(-6.0f * recoil(p), 10, 0); })
      .Rotate(Bone(H::Head), [](float) { return Vector3(0, -20, 0); })
      .Rotate(Bone(H::UpperArmR), [=](float p) { return Vector3(0, -80, -10 + 8.0f * recoil(p)); })
      .Rotate(Bone(H::LowerArmR), [](float) { return Vector3(0, -5, 0); })
      .Rotate(Bone(H::UpperArmL), [=](float p) { return Vector3(0, 60, 25 - 4.0f * recoil(p)); })
      .Rotate(Bone(H::LowerArmL), [](float) { return Vector3(0, 40, 0); })
      .Rotate(Bone(H::UpperLegL), [](float) { return Vector3(-10, 0, 5); })
      .Rotate(Bone(H::UpperLegR), [](float) { return Vector3(8, 0, -5); })
      .Build();
}

// The fall is eased over the first 80% of the clip, 0.96 s of 1.2 s, and the clamp in Smooth01
// holds the final pose after that. The hips' end point is an absolute position, not an offset from
// rest: halfway, at p = 0.4, their height is between 0.92 and 0.15, at 0.535.
AnimationClip HumanoidDie() {
  auto e = [](float p) { return Smooth01(p / 0.8f); };
  return ClipBuilder("Humanoid_Die", 1.2f, false, 13)
      .Move(Bone(H::Hips),
            [=](float p) { return Vector3::LerpUnclamped(Rest(H::Hips), Vector3(0, 0.15f, -0.35f), e(p)); })
      .Rotate(Bone(H::Hips), [=](float p) { return Vector3(-80.0f * e(p), 0, 0); })
      .Rotate(Bone(H::Head), [=](float p) { return Vector3(-20.0f * e(p), 15.0f * e(p), 0); })
      .Rotate(Bone(H::UpperLegL), [=](float p) { return Vector3(-60.0f * e(p), 0, 0); })
      .Rotate(Bone(H::UpperLegR), [=](float p) { return Vector3(-50.0f * e(p), 0, 0); })
      .Rotate(Bone(H::LowerLegL), [=](float p) { return Vector3(30.0f * e(p), 0, 0); })
      .Rotate(Bone(H::LowerLegR), [=](float p) { return Vector3(10.0f * e(p), 0, 0); })
      .Rotate(Bone(H::UpperArmL), [=](float p) { return Vector3(0, 0, kArmDown - 50.0f * e(p)); })
      .Rotate(Bone(H::UpperArmR), [=](float p) { return Vector3(0, 0, -kArmDown + 50.0f * e(p)); })
      .Build();
}

// The product of the two windows raises the arm until p = 0.25, holds it until 0.8 and lowers it
// by 1.0, so the clip ends in the pose it started from. In seconds the hold runs from 0.4 to 1.28.
AnimationClip HumanoidSalute() {
  auto up = [](float p) { return Window(p, 0.0f, 0.25f) * (1 - Window(p, 0.8f, 1.0f)); };
  return ClipBuilder("Humanoid_Salute", 1.6f, false, 17)
      .Rotate(Bone(H::Chest), [=](float p) { return Vector3(-4.0f * up(p), 0, 0); })
      .Rotate(Bone(H::UpperArmR),
              [=](float p) {
                // Blends the Euler angles themselves, not quaternions, so every axis moves in
                // proportion: at half way the arm is at (0, -20, -21).
                return Vector3::LerpUnclamped({0, 0, -kArmDown}, {0, -40, 30}, up(p));
              })
      .Rotate(Bone(H::LowerArmR), [=](float p) { return Vector3(0, -15.0f - 115.0f * up(p), 0); })
      .Rotate(Bone(H::UpperArmL), [](float) { return Vector3(0, 0, kArmDown); })
      .Rotate(Bone(H::LowerArmL), [](float) { return Vector3(0, 15, 0); })
      .Build();
}

// The hips' height drives the whole body. It dips to -0.12 at p = 0.125, crosses zero at 0.25,
// peaks at 0.25 at p = 0.625 and returns to zero at the seam. With 25 keys, these turning points
// fall on keys 3, 6 and 15.
AnimationClip HumanoidJumping() {
  auto height = [](float p) {
    return p < 0.25f ? -0.12f * std::sin(Mathf::PI * p / 0.25f) : 0.25f * std::sin(Mathf::PI * (p - 0.25f) / 0.75f);
  };
  // air and crouch rescale the two halves of height to 0..1, and at most one is above zero at a
  // time. Their divisors must match the amplitudes in height, or the limb angles below would over-
  // or undershoot. At the top of the jump the left arm is at 72 - 120 = -48 degrees.
  auto air = [=](float p) { return std::max(0.0f, height(p)) / 0.25f; };
  auto crouch = [=](float p) { return std::max(0.0f, -height(p)) / 0.12f; };
  return ClipBuilder("Humanoid_Jumping", 0.9f, true, 25)
      .Move(Bone(H::Hips), [=](float p) { return Rest(H::Hips) + Vector3(0, height(p), 0); })
      .Rotate(Bone(H::UpperLegL), [=](float p) { return Vector3(-40.0f * crouch(p) - 20.0f * air(p), 0, 0); })
      .Rotate(Bone(H::UpperLegR), [=](float p) { return Vector3(-40.0f * crouch(p) - 20.0f * air(p), 0, 0); })
      .Rotate(Bone(H::LowerLegL), [=](float p) { return Vector3(70.0f * crouch(p) + 40.0f * air(p), 0, 0); })
      .Rotate(Bone(H::LowerLegR), [=](float p) { return Vector3(70.0f * crouch(p) + 40.0f * air(p), 0, 0); })
      .Rotate(Bone(H::UpperArmL), [=](float p) { return Vector3(0, 0, kArmDown - 120.0f * air(p)); })
      .Rotate(Bone(H::UpperArmR), [=](float p) { return Vector3(0, 0, -kArmDown + 120.0f * air(p)); })
      .Build();
}

// Half a sine wave: zero at the start, full at p = 0.5 (0.25 s) and back to zero at the end, so
// the flinch returns to its starting pose without looping.
AnimationClip HumanoidTakeDamage() {
  auto hit = [](float p) { return std::sin(Mathf::PI * p); };
  return ClipBuilder("Humanoid_TakeDamage", 0.5f, false, 11)
      .Move(Bone(H::Hips), [=](float p) { return Rest(H::Hips) + Vector3(0, 0, -0.04f * hit(p)); })
      .Rotate(Bone(H::Chest), [=](float p) { return Vector3(-15.0f * hit(p), 0, 0); })
      .Rotate(Bone(H::Head), [=](float p) { return Vector3(-10.0f * hit(p), 0, 0); })
      .Rotate(Bone(H::UpperArmL), [=](float p) { return Vector3(20.0f * hit(p), 0, kArmDown - 15.0f * hit(p)); })
      .Rotate(Bone(H::UpperArmR), [=](float p) { return Vector3(20.0f * hit(p), 0, -kArmDown + 15.0f * hit(p)); })
      .Build();
}

namespace E = EnemyBone;

// Height shrinks as the width grows, which reads as squash and stretch: at p = 0.25 the body is
// scaled by (1.04, 0.95, 1.04).
AnimationClip EnemyIdle() {
  auto s = [](float p) { return std::sin(kTau * p); };
  return ClipBuilder("Enemy_Idle", 1.6f, true)
      .Scale(EnemyBoneName(E::Body),
             [=](float p) { return Vector3(1 + 0.04f * s(p), 1 - 0.05f * s(p), 1 + 0.04f * s(p)); })
      .Rotate(EnemyBoneName(E::Head), [=](float p) { return Vector3(3.0f * s(p), 0, 0); })
      .Build();
}

// Two hops per cycle but only one sway, so the body rolls to +5 degrees on the first hop and -5 on
// the second, over a steady 8 degree lean.
AnimationClip EnemyMove() {
  auto s = [](float p) { return std::sin(kTau * p); };
  return ClipBuilder("Enemy_Move", 0.6f, true)
      .Move(EnemyBoneName(E::Root),
            [=](float p) { return EnemyRest(E::Root) + Vector3(0, 0.06f * std::fabs(s(p)), 0); })
      .Rotate(EnemyBoneName(E::Body), [=](float p) { return Vector3(8, 0, 5.0f * s(p)); })
      .Build();
}

// The wind-up covers p = 0.05 to 0.65 and the lunge 0.4 to 0.8. They overlap, so the body passes
// smoothly from leaning back to leaning in: -15 degrees at 0.35, -7.5 + 12.5 = 5 at 0.5, and about
// 24 at 0.6.
AnimationClip EnemyAttack() {
  auto wind = [](float p) { return Pulse(p, 0.35f, 0.3f); };
  auto lunge = [](float p) { return Pulse(p, 0.6f, 0.2f); };
  return ClipBuilder("Enemy_Attack", 0.8f, false, 17)
      .Move(EnemyBoneName(E::Root), [=](float p) { return EnemyRest(E::Root) + Vector3(0, 0, 0.15f * lunge(p)); })
      .Rotate(EnemyBoneName(E::Body), [=](float p) { return Vector3(-15.0f * wind(p) + 25.0f * lunge(p), 0, 0); })
      .Rotate(EnemyBoneName(E::Head), [=](float p) { return Vector3(-10.0f * wind(p), 0, 0); })
      .Build();
}

// Rotation and scale name the same bone and so end up in one track, each with its own keys.
AnimationClip EnemyTakeDamage() {
  auto hit = [](float p) { return std::sin(Mathf::PI * p); };
  return ClipBuilder("Enemy_TakeDamage", 0.4f, false, 9)
      .Rotate(EnemyBoneName(E::Body), [=](float p) { return Vector3(-20.0f * hit(p), 0, 0); })
      .Scale(EnemyBoneName(E::Body),
             [=](float p) { return Vector3(1 + 0.1f * hit(p), 1 - 0.12f * hit(p), 1 + 0.1f * hit(p)); })
      .Build();
}

// Settles at p = 0.7, which is exactly key 7 of 11, then stays rolled by 90 degrees at 0.9 scale.
AnimationClip EnemyDie() {
  auto e = [](float p) { return Smooth01(p / 0.7f); };
  return ClipBuilder("Enemy_Die", 1.0f, false, 11)
      .Move(EnemyBoneName(E::Root), [=](float p) { return EnemyRest(E::Root) + Vector3(0, -0.1f * e(p), 0); })
      .Rotate(EnemyBoneName(E::Body), [=](float p) { return Vector3(0, 0, 90.0f * e(p)); })
      .Scale(EnemyBoneName(E::Body), [=](float p) { return Vector3::one() * (1 - 0.1f * e(p)); })
      .Rotate(EnemyBoneName(E::Head), [=](float p) { return Vector3(30.0f * e(p), 0, 0); })
      .Build();
}

}  // namespace

// Controllers refer to clips by the name string given to each builder, so renaming one here means
// changing the assets that use it.
void RegisterHumanoidClips(ClipRegistry& registry) {
  registry.Register(HumanoidIdle());
  registry.Register(HumanoidRun());
  registry.Register(HumanoidAttack());
  registry.Register(HumanoidDie());
  registry.Register(HumanoidSalute());
  registry.Register(HumanoidJumping());
  registry.Register(HumanoidTakeDamage());
}

void RegisterEnemyClips(ClipRegistry& registry) {
  registry.Register(EnemyIdle());
  registry.Register(EnemyMove());
  registry.Register(EnemyAttack());
  registry.Register(EnemyTakeDamage());
  registry.Register(EnemyDie());
}

// These nodes have no rest offset in Skeletons.h, so their Move curves are plain positions around
// the parent's origin.
void RegisterUiAndPropClips(ClipRegistry& registry) {
  std::string logo(kTitleLogoBone), rig(kDroneRigBone);
  registry.Register(ClipBuilder("Title_Idle", 2.0f, true)
                        .Scale(logo, [](float p) { return Vector3::one() * (1 + 0.03f * std::sin(kTau * p)); })
                        .Build());
  registry.Register(ClipBuilder("Title_Start", 0.5f, false, 11)
                        .Scale(logo,
                               [](float p) {
                                 // The pulse swells the logo to 1.25 at p = 0.4, and the window
                                 // starting at that point leaves it at 1.1 rather than back at 1.
                                 return Vector3::one() *
                                        (1 + 0.25f * Pulse(p, 0.4f, 0.4f) + 0.1f * Window(p, 0.4f, 1.0f));
                               })
                        .Move(logo, [](float p) { return Vector3(0, 0.05f * Window(p, 0.0f, 1.0f), 0); })
                        .Build());
  registry.Register(ClipBuilder("Drone_Relax", 2.0f, true)
                        .Move(rig, [](float p) { return Vector3(0, 0.05f * std::sin(kTau * p), 0); })
                        .Rotate(rig, [](float p) { return Vector3(0, 5.0f * std::sin(kTau * p), 0); })
                        .Build());
  registry.Register(ClipBuilder("Drone_TakeDamage", 0.3f, false, 7)
                        .Move(rig, [](float p) { return Vector3(0, 0, -0.05f * std::sin(Mathf::PI * p)); })
                        .Rotate(rig, [](float p) { return Vector3(-20.0f * std::sin(Mathf::PI * p), 0, 0); })
                        .Build());
}

void RegisterBuiltinClips(ClipRegistry& registry) {
  RegisterHumanoidClips(registry);
  RegisterEnemyClips(registry);
  RegisterUiAndPropClips(registry);
}

}  // namespace engine
