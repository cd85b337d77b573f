#pragma once
// Small clips and controllers whose timings are easy to reason about.

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/AnimatorRuntime.h"
#include "engine/anim/ClipRegistry.h"
#include "engine/anim/ControllerLoader.h"

namespace engine::animtest {

inline std::string AssetsRoot() {
  const char* env = std::getenv("POMRA_ASSETS");
  return env ? env : "assets";
}

// A clip of `length` seconds turning "Bone" about y from 0 to `degrees`, and
// moving it along x from 0 to `x`.
inline AnimationClip TurnClip(const std::string& name, float length, bool loop, float degrees, float x) {
  AnimationClip c;
  c.name = name;
  c.length = length;
  c.loop = loop;
  BoneTrack t;
  t.bone = "Bone";
  t.rotation = {{0, Quaternion::identity()}, {length, Quaternion::AngleAxis(degrees, Vector3::up())}};
  t.position = {{0, Vector3::zero()}, {length, Vector3(x, 0, 0)}};
  c.bones.push_back(t);
  return c;
}

// A clip holding "Bone" at x = `x` the whole time.
inline AnimationClip HoldClip(const std::string& name, float length, bool loop, float x) {
  AnimationClip c;
  c.name = name;
  c.length = length;
  c.loop = loop;
  BoneTrack t;
  t.bone = "Bone";
  t.position = {{0, Vector3(x, 0, 0)}};
  c.bones.push_back(t);
  return c;
}

inline ClipRegistry TestClips() {
  ClipRegistry r;
  r.Register(HoldClip("Hold0", 1.0f, true, 0));
  r.Register(HoldClip("Hold10", 2.0f, true, 10));
  r.Register(HoldClip("Hold20", 1.0f, true, 20));
  r.Register(HoldClip("OnceHold10", 1.0f, false, 10));
  return r;
}

inline std::shared_ptr<const AnimatorController> Parse(const std::string& json, ClipRegistry clips = TestClips()) {
  ControllerResult r = ParseAnimatorController(json, "test.json", clips);
  EXPECT_TRUE(r) << r.error;
  return r.controller;
}

inline float BoneX(const AnimatorRuntime& a) {
  const BonePose* p = a.FindBonePose("Bone");
  return p ? p->position.x : -1.0f;
}

}  // namespace engine::animtest
