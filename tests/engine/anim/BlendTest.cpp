// Blend trees and the blended pose.

#include <gtest/gtest.h>

#include "AnimTestSupport.h"

namespace engine {
namespace {

using namespace animtest;

// The children carry null clips, because the weights are worked out from the thresholds alone.
BlendTreeDef Tree1D(std::vector<float> thresholds) {
  BlendTreeDef t;
  t.type = BlendTreeType::Simple1D;
  for (float th : thresholds) t.children.push_back({nullptr, th, {}, 1});
  return t;
}

// The gaps between the thresholds differ, so a weight has to be relative to its own gap: at speed
// 2 the third child gets (2 - 1) / (3 - 1) = 0.5. Speeds -1 and 7 lie outside the range and give
// all the weight to the end child.
TEST(BlendTree1D, WeightsMixTheTwoNeighboursAndClampAtTheEnds) {
  BlendTreeDef tree = Tree1D({0, 1, 3});
  struct Case {
    float speed;
    std::vector<float> weights;
  };
  const Case cases[] = {
      {-1, {1, 0, 0}}, {0, {1, 0, 0}}, {0.25f, {0.75f, 0.25f, 0}}, {1, {0, 1, 0}}, {2, {0, 0.5f, 0.5f}}, {7, {0, 0, 1}},
  };
  // The same vector serves all calls, so weights left over from an earlier case would show up as
  // wrong values.
  std::vector<float> w;
  for (const Case& c : cases) {
    ComputeBlendWeights(tree, c.speed, 0, w);
    ASSERT_EQ(w.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(w[i], c.weights[i], 1e-5f) << "Speed " << c.speed << " child " << i;
  }
}

// Children are indexed in the order of the points: 0 is the centre, 1 is (0, 1), 2 is (1, 0), 3 is
// (-1, 0) and 4 is (0, -1).
TEST(BlendTree2D, ChildPointsGetFullWeightAndMidpointsSplit) {
  BlendTreeDef tree;
  tree.type = BlendTreeType::Freeform2D;
  for (Vector2 p : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 0), Vector2(-1, 0), Vector2(0, -1)})
    tree.children.push_back({nullptr, 0, p, 1});
  std::vector<float> w;
  ComputeBlendWeights(tree, 0, 1, w);
  EXPECT_NEAR(w[1], 1, 1e-5f);
  // Halfway between the centre and child 1, so each of them gets half.
  ComputeBlendWeights(tree, 0, 0.5f, w);
  EXPECT_NEAR(w[0], 0.5f, 1e-5f);
  EXPECT_NEAR(w[1], 0.5f, 1e-5f);
  // A point off both axes has no simple expected split, so only the rules are checked: the weights
  // add up to 1, and the child at (-1, 0), on the opposite side, gets nothing.
  ComputeBlendWeights(tree, 0.3f, 0.4f, w);
  float sum = 0;
  for (float x : w) sum += x;
  EXPECT_NEAR(sum, 1, 1e-5f);
  EXPECT_NEAR(w[3], 0, 1e-5f);  // the far side takes no part
}

TEST(BlendTreeState, PoseFollowsTheParameterAndLengthIsWeighted) {
  auto controller = Parse(R"({
    "parameters": [ { "name": "Speed", "type": "float" } ],
    "states": [ { "name": "Move", "loop": true, "blendTree": { "type": "1D", "parameter": "Speed",
      "children": [ { "clip": "Hold0", "threshold": 0 }, { "clip": "Hold10", "threshold": 1 } ] } } ] })");
  AnimatorRuntime a(controller);
  a.SetFloat("Speed", 0.25f);
  // A step of zero works out the pose without moving time on. With weights 0.75 and 0.25 the bone
  // lands at 0.75 * 0 + 0.25 * 10 = 2.5.
  a.Update(0);
  EXPECT_NEAR(BoneX(a), 2.5f, 1e-4f);
  // The clips last one and two seconds, so the blended state lasts 1.25 s at this speed.
  EXPECT_NEAR(a.GetCurrentStateInfo().length, 0.75f * 1 + 0.25f * 2, 1e-5f);
}

TEST(PoseBinding, BoundIndicesFollowTheCallersListAndUnknownBonesStayUnanimated) {
  AnimatorRuntime a(Parse(R"({ "states": [ { "name": "A", "clip": "Hold10" } ] })"));
  // Slot 0 has no match in the clip and slot 1 has one. An unmatched name keeps its slot, so the
  // caller's indices stay valid.
  a.BindBones({"Nope", "Bone"});
  a.Update(0);
  EXPECT_EQ(a.GetBoundBonePose(0).channels, kChannelNone);
  EXPECT_EQ(a.GetBoundBonePose(1).channels, kChannelPosition);
  EXPECT_FLOAT_EQ(a.GetBoundBonePose(1).position.x, 10);
  // Index 7 is past the two bound names and yields a pose with no channels.
  EXPECT_EQ(a.GetBoundBonePose(7).channels, kChannelNone);
}

TEST(PoseBlend, CrossFadeMixesRotationsAndBlendShapesByWeight) {
  ClipRegistry clips;
  AnimationClip a0 = TurnClip("Turn0", 1, true, 0, 0);
  AnimationClip a90 = TurnClip("Turn90", 1, true, 0, 0);
  // A single key holds for the whole clip, so Turn90 stands still at 90 degrees and only the fade
  // can change the angle.
  a90.bones[0].rotation = {{0, Quaternion::AngleAxis(90, Vector3::up())}};
  a0.blendShapes = {{"MTH_a", {{0, 0}}}};
  a90.blendShapes = {{"MTH_a", {{0, 1}}}};
  clips.Register(a0);
  clips.Register(a90);
  AnimatorRuntime an(
      Parse(R"({ "states": [ { "name": "A", "clip": "Turn0" }, { "name": "B", "clip": "Turn90" } ] })", clips));
  an.CrossFadeInFixedTime("B", 1.0f);
  // Half of the one-second fade, so both the 0 to 90 degree turn and the 0 to 1 shape weight must
  // be at their middle.
  an.Update(0.5f);
  const BonePose* p = an.FindBonePose("Bone");
  ASSERT_NE(p, nullptr);
  EXPECT_NEAR(Quaternion::Angle(p->rotation, Quaternion::AngleAxis(45, Vector3::up())), 0, 0.05f);
  EXPECT_NEAR(*an.GetBlendShapeWeight("MTH_a"), 0.5f, 1e-5f);
  // Neither clip has this shape. The result is empty and not 0, which lets a caller tell "not
  // animated" from "animated to zero".
  EXPECT_FALSE(an.GetBlendShapeWeight("EYE_blk").has_value());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

using namespace animtest;

TEST(PoseLayers, UpperLayersOverrideByTheirWeightAndPlayIndependently) {
  AnimatorRuntime a(Parse(R"({ "layers": [
    { "name": "Base", "states": [ { "name": "A", "clip": "Hold0" } ] },
    { "name": "Upper", "weight": 0.5, "states": [ { "name": "B", "clip": "Hold10" }, { "name": "C", "clip": "Hold20" } ] },
    { "name": "Off", "weight": 0, "states": [ { "name": "D", "clip": "Hold20" } ] } ] })"));
  a.Update(0);
  // Upper covers half of Base: 0 * 0.5 + 10 * 0.5 = 5. The layer with weight 0 adds nothing of its
  // 20.
  EXPECT_FLOAT_EQ(BoneX(a), 5);
  // Only layer 1 changes state, so Base stays in A and the bone moves to 20 * 0.5 = 10.
  a.Play("C", 1);
  a.Update(0.1f);
  EXPECT_TRUE(a.GetCurrentStateInfo(1).IsName("C"));
  EXPECT_TRUE(a.GetCurrentStateInfo(0).IsName("A"));
  EXPECT_FLOAT_EQ(BoneX(a), 10);
}

// Without a controller, requests and updates do nothing. A state index of -1 is how a caller
// recognises that no state is playing.
TEST(AnimatorWithoutController, HasNoStateAndIgnoresRequests) {
  AnimatorRuntime a;
  a.Play("Idle");
  a.SetBool("Run", true);
  a.Update(0.1f);
  EXPECT_EQ(a.GetCurrentStateInfo().stateIndex, -1);
  EXPECT_TRUE(a.bonePoses().empty());
}

}  // namespace
}  // namespace engine
