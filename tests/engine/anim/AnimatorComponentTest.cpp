// The Animator component in the frame loop: when requests take effect as seen from
// behaviours, time over loops, bones moved before LateUpdate, pausing, loading by path.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "AnimTestSupport.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using namespace animtest;

// Runs the test's hooks in its object's Update and LateUpdate.
class Probe final : public Behaviour {
  ENGINE_COMPONENT(Probe)

 public:
  // An empty hook is skipped, so a test sets only the ones it needs.
  std::function<void()> onUpdate, onLateUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    if (onLateUpdate) onLateUpdate();
  }
};

// Walk (1 s loop, Bone turns 90° and moves to x = 3), Jump (1 s once), Blink (a face shape).
const char* kController = R"({
  "name": "Hero",
  "parameters": [ { "name": "Jump", "type": "trigger" } ],
  "defaultState": "Walk",
  "states": [
    { "name": "Walk", "clip": "Turn" },
    { "name": "Jump", "clip": "OnceTurn" },
    { "name": "Blink", "clip": "Blink" }
  ],
  "transitions": [ { "from": "Any State", "to": "Jump", "conditions": [ { "parameter": "Jump", "mode": "trigger" } ],
                     "duration": 0 } ] })";

// Turn and OnceTurn make the same movement and differ only in looping, so a test that compares
// them sees the effect of the loop flag alone. Blink moves no bone; its one shape rises from 0 to
// 1 over one second, so the weight equals the fraction of the clip played.
ClipRegistry HeroClips() {
  ClipRegistry r;
  r.Register(TurnClip("Turn", 1.0f, true, 90, 3));
  r.Register(TurnClip("OnceTurn", 1.0f, false, 90, 3));
  AnimationClip blink;
  blink.name = "Blink";
  blink.length = 1.0f;
  blink.loop = true;
  blink.blendShapes.push_back({"EYE_blk", {{0, 0}, {1.0f, 1.0f}}});
  r.Register(blink);
  return r;
}

// Builds Hero, Armature and Bone as a chain, with the Animator and the Probe both on Hero. Walk is
// the default state, so a test that asks for nothing is already playing it from the first frame.
class AnimatorComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::Reset();
    RegisterAnimComponents();
    InstallAnimSystem();
    hero = World::Get().CreateGameObject("Hero");
    GameObject* armature = World::Get().CreateGameObject("Armature", hero->transform());
    bone = World::Get().CreateGameObject("Bone", armature->transform())->transform();
    armature->SetActive(false);  // bones below inactive nodes still animate
    animator = hero->AddComponent<Animator>();
    animator->SetController(Parse(kController, HeroClips()));
    probe = hero->AddComponent<Probe>();
  }
  void TearDown() override { Application::Reset(); }

  // A frame is 1/30 s in these tests, so Frames(15) plays half a second.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Application::Frame();
  }

  GameObject* hero = nullptr;
  Transform* bone = nullptr;
  Animator* animator = nullptr;
  Probe* probe = nullptr;
};

// The request is made in the Probe's Update, the animator steps after that, and LateUpdate of the
// same frame already sees the blend. Walk stays the current state and Jump is the next one until
// the blend is over. The 0.5 is a fraction of Walk's length of 1 s, so the blend takes 15 frames.
TEST_F(AnimatorComponentTest, CrossFadeAskedInUpdateIsPlayingFromTheAnimatorStepOn) {
  Frames(3);
  bool asked = false;
  // An empty string means not captured yet; the hooks use that to keep only the first value they
  // see.
  std::string atCall, inLateUpdate, nextInLateUpdate, nextFrameCurrent;
  probe->onUpdate = [&] {
    // The second call comes one frame after the request, when the blend is still running and Walk
    // must still be current.
    if (asked) {
      if (nextFrameCurrent.empty()) nextFrameCurrent = std::string(animator->GetCurrentAnimatorStateInfo().name);
      return;
    }
    asked = true;
    animator->CrossFade("Jump", 0.5f);
    atCall = animator->GetCurrentAnimatorStateInfo().name;
    EXPECT_FALSE(animator->IsInTransition());
  };
  probe->onLateUpdate = [&] {
    if (!inLateUpdate.empty()) return;
    inLateUpdate = animator->GetCurrentAnimatorStateInfo().name;
    nextInLateUpdate = animator->GetNextAnimatorStateInfo().name;
    EXPECT_TRUE(animator->IsInTransition());
  };
  Frames(2);
  EXPECT_EQ(atCall, "Walk") << "the state changed at the call";
  EXPECT_EQ(inLateUpdate, "Walk") << "the state left stays current during the blend";
  EXPECT_EQ(nextInLateUpdate, "Jump");
  EXPECT_EQ(nextFrameCurrent, "Walk");
  Frames(15);  // the blend lasts half of Walk's second
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Jump"));
  EXPECT_FALSE(animator->IsInTransition());
}

// Unlike the cross-fade, both requests have Jump as the current state by LateUpdate: Play does not
// blend, and the Any State transition has a duration of 0.
TEST_F(AnimatorComponentTest, PlayAndTriggersTakeEffectInTheSameFrameAfterUpdate) {
  struct Case {
    const char* what;
    std::function<void(Animator&)> ask;
  };
  const Case cases[] = {
      {"Play", [](Animator& a) { a.Play("Jump"); }},
      {"SetTrigger", [](Animator& a) { a.SetTrigger("Jump"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before leaves the animator in Jump, so Walk is asked for again and given two frames
    // to be entered before the next request.
    animator->Play("Walk");
    Frames(2);
    std::string atCall, inLate;
    probe->onUpdate = [&] {
      c.ask(*animator);
      atCall = animator->GetCurrentAnimatorStateInfo().name;
      probe->onUpdate = nullptr;
    };
    probe->onLateUpdate = [&] {
      inLate = animator->GetCurrentAnimatorStateInfo().name;
      probe->onLateUpdate = nullptr;
    };
    Application::Frame();
    EXPECT_EQ(atCall, "Walk");
    EXPECT_EQ(inLate, "Jump");
  }
}

// Normalized time is measured in clip lengths, and its whole part counts the finished loops: 75
// frames are 2.5 s, which gives 2.5 on a 1 s clip.
TEST_F(AnimatorComponentTest, NormalizedTimeCountsLoopsAndStopsAtOneOnOneShots) {
  Frames(75);  // 2.5 s of a 1 s loop
  AnimatorStateInfo walk = animator->GetCurrentAnimatorStateInfo();
  EXPECT_TRUE(walk.loop);
  EXPECT_FLOAT_EQ(walk.length, 1.0f);
  EXPECT_NEAR(walk.normalizedTime, 2.5f, 1e-3f);

  animator->Play("Jump");
  // Two seconds of a one-second clip would read 2 if it looped; a one-shot stops at 1.
  Frames(60);
  AnimatorStateInfo jump = animator->GetCurrentAnimatorStateInfo();
  EXPECT_TRUE(jump.IsName("Jump"));
  EXPECT_FALSE(jump.loop);
  EXPECT_FLOAT_EQ(jump.normalizedTime, 1.0f);
}

TEST_F(AnimatorComponentTest, BonesFollowTheClipAndLateUpdateSeesThisFramesPose) {
  // The clip keeps x between 0 and 3, so -1 can only mean that the hook did not run.
  float seenInLateUpdate = -1;
  probe->onLateUpdate = [&] { seenInLateUpdate = bone->localPosition().x; };
  Frames(15);  // half of Walk: x = 1.5, turned 45°
  EXPECT_EQ(animator->boundBoneCount(), 1);
  EXPECT_NEAR(bone->localPosition().x, 1.5f, 1e-3f);
  EXPECT_NEAR(bone->localEulerAngles().y, 45.0f, 0.05f);
  // The value seen in LateUpdate equals the one left after the frame, so the pose was written
  // before LateUpdate and nothing moved the bone afterwards.
  EXPECT_FLOAT_EQ(seenInLateUpdate, bone->localPosition().x);
  // The clip drives no scale: the model's own stays.
  EXPECT_EQ(bone->localScale(), Vector3::one());
}

// At speed 0 the animator neither advances nor takes up requests, but it keeps them: the Play made
// while frozen is entered on the first frame with a speed again.
TEST_F(AnimatorComponentTest, SpeedZeroFreezesPoseAndTimeAndRequestsWait) {
  Frames(6);
  animator->set_speed(0);
  Frames(1);
  const float x = bone->localPosition().x;
  const float t = animator->GetCurrentAnimatorStateInfo().normalizedTime;
  animator->Play("Jump");
  Frames(20);
  // Compared exactly, without a tolerance, because a frozen pose must not drift at all over the 20
  // frames.
  EXPECT_EQ(bone->localPosition().x, x);
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, t);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Walk"));

  animator->set_speed(2);
  Frames(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Jump"));
  // The frame that enters a state also advances it by the whole step: 1/30 s at speed 2 is 2/30 of
  // the 1 s clip.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 2.0f / 30.0f, 1e-4f);
}

// Six frames bring x to 3 * 6 / 30 = 0.6, and it must stay there while the component is disabled.
// After enabling, the test asks only for movement forwards, so it does not settle whether time was
// also held.
TEST_F(AnimatorComponentTest, DisabledAnimatorHoldsItsPose) {
  Frames(6);
  animator->set_enabled(false);
  const float x = bone->localPosition().x;
  Frames(10);
  EXPECT_EQ(bone->localPosition().x, x);
  animator->set_enabled(true);
  Frames(1);
  EXPECT_GT(bone->localPosition().x, x);
}

// The face object has no source of its own; looking up through its parents finds the Animator on
// Hero. A shape that the playing state does not drive gives an empty optional, not a weight of 0,
// so callers can tell the two apart.
TEST_F(AnimatorComponentTest, BlendShapeWeightsAreOfferedByNameAndAsAList) {
  GameObject* face = World::Get().CreateGameObject("quon_face", hero->transform());
  auto* source = face->GetComponentInParent<BlendShapeSource>();
  ASSERT_EQ(source, animator);
  EXPECT_FALSE(source->GetBlendShapeWeight("EYE_blk").has_value()) << "nothing drives it yet";

  animator->Play("Blink");
  Frames(1 + 15);  // entered, then half a second in
  std::optional<float> w = source->GetBlendShapeWeight("EYE_blk");
  ASSERT_TRUE(w.has_value());
  // The entering frame counts as well: 16 frames of 1/30 s make 0.5333, half a second plus one
  // frame.
  EXPECT_NEAR(*w, 0.5f + 1.0f / 30.0f, 1e-3f);
  ASSERT_EQ(source->blendShapeWeights().size(), 1u);
  EXPECT_EQ(source->blendShapeWeights()[0].name, "EYE_blk");
  EXPECT_FLOAT_EQ(source->blendShapeWeights()[0].weight, *w);
  // Blink is playing here, but its clip has no track for this shape.
  EXPECT_FALSE(source->GetBlendShapeWeight("MTH_a").has_value());

  // What the renderer glue asks from the face mesh's object.
  EXPECT_EQ(BlendShapeWeightAbove(face, "EYE_blk"), w);
  // An object with no source on itself or above it also gives an empty optional.
  EXPECT_FALSE(BlendShapeWeightAbove(World::Get().CreateGameObject("loose"), "EYE_blk").has_value());
}

// Controllers by resource path, from a throwaway resource root.
class AnimatorResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::Reset();
    RegisterAnimComponents();
    InstallAnimSystem();
    // One folder per test process: ctest runs these tests side by side.
    root = std::filesystem::path(::testing::TempDir()) / ("anim_resources_" + std::to_string(::getpid()));
    // A folder left behind by an earlier process with the same id would otherwise bring its old
    // files into this test.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Animator");
    std::filesystem::create_directories(root / "Animation");
    // Each position key is time, x, y, z, so the bone goes from x = 0 to x = 2 in one second.
    Write("Animation/Sway.json",
          R"({"name": "Sway", "length": 1, "loop": true,
              "bones": [{"bone": "Bone", "position": [[0, 0, 0, 0], [1, 2, 0, 0]]}]})");
    Write("Animator/Test.json", R"({"name": "Test", "defaultState": "Sway",
                                    "states": [{"name": "Sway", "clip": "Sway"}]})");
    // Well-formed JSON whose state names a clip that has no file, so loading fails on the clip and
    // not on the syntax.
    Write("Animator/Broken.json", R"({"name": "Broken", "states": [{"name": "A", "clip": "NoSuchClip"}]})");
    // The roots are shared by the whole process, so the old ones are kept here and put back in
    // TearDown for the tests that follow.
    saved = Resources::Roots();
    Resources::SetRoots({root.string()});
  }
  void TearDown() override {
    Application::Reset();
    Resources::SetRoots(saved);
    std::filesystem::remove_all(root);
  }
  // An ofstream creates no folders, so SetUp must make Animator and Animation before the first
  // call.
  void Write(const char* rel, const char* text) { std::ofstream(root / rel) << text; }

  std::filesystem::path root;
  std::vector<std::string> saved;
};

// Follows the whole chain from the document: the component's controller path has neither root nor
// extension and leads to Animator/Test.json, whose state names the clip Sway, found in
// Animation/Sway.json.
TEST_F(AnimatorResourceTest, DocumentNamesTheControllerAndItsClipFileIsFound) {
  std::vector<std::string> errors;
  auto t = Template::Parse(R"({"name": "Hero", "components": [{"type": "Animator", "controller": "Animator/Test"}],
                               "children": [{"name": "Bone"}]})",
                           "Prefabs/Hero.json", &errors);
  ASSERT_TRUE(t) << (errors.empty() ? "" : errors[0]);
  GameObject* hero = t->Instantiate(nullptr, &errors);
  ASSERT_TRUE(hero) << (errors.empty() ? "" : errors[0]);
  auto* animator = hero->GetComponent<Animator>();
  ASSERT_TRUE(animator->hasController());
  EXPECT_EQ(animator->controller(), "Animator/Test");
  for (int i = 0; i < 15; ++i) Application::Frame();
  // Half of the 1 s clip moves x half of the way to 2.
  EXPECT_NEAR(hero->transform()->Find("Bone")->localPosition().x, 1.0f, 1e-3f);
}

// In both cases the animator ends up without a controller: hasController is false and the state
// index is -1. The log must name the path that was asked for, or the broken file itself.
TEST_F(AnimatorResourceTest, MissingOrBrokenControllersAreLoggedAndLeaveNoState) {
  struct Case {
    const char* path;
    const char* mentions;
  };
  const Case cases[] = {{"Animator/Nope", "Animator/Nope"}, {"Animator/Broken", "Broken.json"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A new capture for each case, so a message from the first cannot satisfy the second.
    LogCapture log;
    auto* animator = World::Get().CreateGameObject("Hero")->AddComponent<Animator>();
    animator->set_controller(c.path);
    EXPECT_FALSE(animator->hasController());
    EXPECT_TRUE(log.Contains(c.mentions));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().stateIndex, -1);
    Application::Frame();  // steps harmlessly
  }
}

// Uses the game's real assets, from the folder in POMRA_ASSETS or else "assets" under the working
// directory. It has no fixture, so it saves and restores the resource roots itself.
TEST(AnimatorGameControllers, EveryControllerOfTheGameLoadsByItsResourcePath) {
  Application::Reset();
  InstallAnimSystem();
  const std::vector<std::string> saved = Resources::Roots();
  Resources::SetRoots({AssetsRoot()});
  for (const char* path :
       {"Animator/PlayerAnimator", "Animator/EnemyAnimator", "Animator/DroneAnimator", "Animator/TitleAnimator"}) {
    SCOPED_TRACE(path);
    // Loading must also log no errors, which is stricter than ending up with a controller.
    LogCapture log;
    auto* animator = World::Get().CreateGameObject("Model")->AddComponent<Animator>();
    animator->set_controller(path);
    EXPECT_TRUE(animator->hasController());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << (log.lines().empty() ? "" : log.lines()[0].text);
  }
  Application::Frame();
  Resources::SetRoots(saved);
  Application::Reset();
}

}  // namespace
}  // namespace engine
