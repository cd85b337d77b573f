// The built-in clips fit the shared skeletons and loop without a seam.

#include <set>

#include <gtest/gtest.h>

#include "engine/anim/ClipRegistry.h"
#include "engine/anim/ProceduralClips.h"
#include "engine/anim/Skeletons.h"

namespace engine {
namespace {

// Controllers refer to clips by name, so renaming a built-in clip without changing this list and
// the controllers fails here.
TEST(ProceduralClips, EveryClipTheControllersNameIsRegistered) {
  ClipRegistry r;
  RegisterBuiltinClips(r);
  for (const char* name :
       {"Humanoid_Idle", "Humanoid_Run", "Humanoid_Attack", "Humanoid_Die", "Humanoid_Salute", "Humanoid_Jumping",
        "Humanoid_TakeDamage", "Enemy_Idle", "Enemy_Move", "Enemy_Attack", "Enemy_TakeDamage", "Enemy_Die",
        "Title_Idle", "Title_Start", "Drone_Relax", "Drone_TakeDamage"})
    EXPECT_NE(r.Find(name), nullptr) << name;
}

TEST(ProceduralClips, TracksUseOnlySkeletonBonesAndLoopsCloseExactly) {
  ClipRegistry r;
  RegisterBuiltinClips(r);
  std::set<std::string> humanoid, enemy;
  for (const auto& b : kHumanoidSkeleton) humanoid.emplace(b.name);
  for (const auto& b : kEnemySkeleton) enemy.emplace(b.name);
  // Tries each prefix with each suffix. Not all of these pairs have to exist, so missing ones are
  // skipped below, and the test above checks the required names.
  for (const char* prefix : {"Humanoid_", "Enemy_"}) {
    const auto& bones = std::string(prefix) == "Humanoid_" ? humanoid : enemy;
    for (const char* suffix : {"Idle", "Run", "Attack", "Die", "Salute", "Jumping", "TakeDamage", "Move"}) {
      auto clip = r.Find(std::string(prefix) + suffix);
      if (!clip) continue;
      for (const BoneTrack& t : clip->bones) {
        EXPECT_TRUE(bones.count(t.bone)) << clip->name << " drives unknown bone " << t.bone;
        // A one-shot may end in a different pose from its first, so the seam matters only for
        // loops.
        if (!clip->loop) continue;
        // SampleBone gets no clip length and so can't wrap the time: the second call really reads
        // the track's end. Equality is exact, so the last key has to repeat the first.
        BonePose first = SampleBone(t, 0), last = SampleBone(t, clip->length);
        EXPECT_EQ(first.rotation, last.rotation) << clip->name << " " << t.bone;
        EXPECT_EQ(first.position, last.position) << clip->name << " " << t.bone;
      }
    }
  }
}

TEST(ProceduralClips, AttackCycleIsOneSecond) {
  ClipRegistry r;
  // The humanoid clips can be registered on their own, without the enemy, title and drone sets.
  RegisterHumanoidClips(r);
  EXPECT_FLOAT_EQ(r.Find("Humanoid_Attack")->length, 1.0f);
  EXPECT_TRUE(r.Find("Humanoid_Attack")->loop);
  EXPECT_FALSE(r.Find("Humanoid_Die")->loop);
}

// With this order one forward pass can build each bone from its finished parent. For index 0 it
// also means that the root's parent must be negative.
TEST(Skeletons, ParentsComeBeforeChildren) {
  for (size_t i = 0; i < kHumanoidSkeleton.size(); ++i) EXPECT_LT(kHumanoidSkeleton[i].parent, static_cast<int>(i));
  for (size_t i = 0; i < kEnemySkeleton.size(); ++i) EXPECT_LT(kEnemySkeleton[i].parent, static_cast<int>(i));
}

}  // namespace
}  // namespace engine
