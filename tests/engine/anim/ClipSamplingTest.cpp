// Sampling keyframes, clip files and clip events.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "tests/TestTempDir.h"

namespace engine {
namespace {

using namespace animtest;

TEST(ClipSampling, RotationIsSlerpedHalfwayBetweenKeys) {
  std::vector<QuaternionKey> keys = {{0, Quaternion::identity()}, {2, Quaternion::AngleAxis(120, Vector3::up())}};
  Quaternion half = SampleQuaternion(keys, 1);
  EXPECT_NEAR(Quaternion::Angle(half, Quaternion::AngleAxis(60, Vector3::up())), 0, 0.01f);
  // The two keys lie 60 degrees apart as quaternions, so a plain average would have length
  // cos(30°), about 0.87, and a dot product of 0.75 instead of 1.
  EXPECT_NEAR(Quaternion::Dot(half, half), 1, 1e-5f);  // unit, not a shortened linear mix
}

// A quaternion and its negative stand for the same rotation. Unless the sign is flipped when the
// keys' dot product is negative, the sample would take the 270 degree way round and end up at -135
// instead of 45 degrees.
TEST(ClipSampling, RotationTakesTheShortWayRoundForOppositeSignedKeys) {
  Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
  std::vector<QuaternionKey> keys = {{0, Quaternion::identity()}, {1, {-b.x, -b.y, -b.z, -b.w}}};
  EXPECT_NEAR(Quaternion::Angle(SampleQuaternion(keys, 0.5f), Quaternion::AngleAxis(45, Vector3::up())), 0, 0.01f);
}

// Time 0 comes before the first key and holds its value, and 9 comes after the last. The keys are
// unevenly spaced, so time 3 is the middle of the stretch from 2 to 4 and gives y = 10.
TEST(ClipSampling, ValuesAreLinearBetweenKeysAndHeldOutside) {
  std::vector<Vector3Key> keys = {{1, {0, 0, 0}}, {2, {10, 0, 0}}, {4, {10, 20, 0}}};
  struct Case {
    float t;
    Vector3 expect;
  };
  for (Case c : {Case{0, {0, 0, 0}}, Case{1.5f, {5, 0, 0}}, Case{3, {10, 10, 0}}, Case{9, {10, 20, 0}}}) {
    Vector3 v = SampleVector3(keys, c.t, {});
    EXPECT_NEAR(v.x, c.expect.x, 1e-5f) << c.t;
    EXPECT_NEAR(v.y, c.expect.y, 1e-5f) << c.t;
  }
}

TEST(ClipSampling, LocalTimeWrapsOnLoopsAndClampsOnceOtherwise) {
  AnimationClip c;
  c.length = 2;
  EXPECT_FLOAT_EQ(ClipLocalTime(c, 5, true), 1);
  // A negative time wraps to the end of the loop: -0.5 + 2 = 1.5. A bare fmod would keep the sign
  // and return -0.5.
  EXPECT_FLOAT_EQ(ClipLocalTime(c, -0.5f, true), 1.5f);
  EXPECT_FLOAT_EQ(ClipLocalTime(c, 5, false), 2);
}

// The channel flags let a pose say which of its values count. A track without position keys must
// not claim the position.
TEST(ClipSampling, OnlyKeyedChannelsAreMarkedAnimated) {
  BoneTrack t;
  t.rotation = {{0, Quaternion::identity()}};
  BonePose p = SampleBone(t, 0);
  EXPECT_EQ(p.channels, kChannelRotation);
}

// A scratch folder that goes with the test: every run of the suite would
// otherwise leave one more behind in the system's temp folder.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name) : path_(pomra::testing::TestTempPath(name)) {
    std::filesystem::create_directories(path_);
  }
  // Removes the folder with everything in it, so files written there must not be needed after the
  // object is gone.
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// GoogleTest builds a new fixture for each test, so each one creates the folder at its start and
// removes it at its end.
class ClipFileTest : public ::testing::Test {
 protected:
  // Each call overwrites the same file. The name matters: the first test below expects the clip to
  // be called "Clip" after it.
  std::string Write(const std::string& text) {
    std::string path = (scratch_.path() / "Clip.json").string();
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path is handed to a loader.
    std::ofstream(path) << text;
    return path;
  }

 private:
  ScratchFolder scratch_{"anim_clip_test"};
};

TEST_F(ClipFileTest, ReadsBonesBlendShapesAndEvents) {
  std::string path = Write(R"({ "length": 2, "loop": true,
    "bones": [ { "bone": "Head", "euler": [[0, 0, 0, 0], [2, 0, 90, 0]], "position": [[0, 0, 1, 0]] } ],
    "blendShapes": [ { "shape": "EYE_blk", "weight": [[0, 0], [1, 1], [2, 0]] } ],
    "events": [ { "name": "Step", "normalizedTime": 0.5 } ] })");
  ClipResult r = LoadAnimationClip(path);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.clip->name, "Clip");  // named after the file when it does not say
  EXPECT_TRUE(r.clip->loop);
  // Time 1 is the middle of the two Euler keys, so a turn of 90 degrees about y must read 45. The
  // position has one key, at time 0, and holds its value.
  BonePose p = SampleBone(r.clip->bones[0], 1);
  EXPECT_NEAR(Quaternion::Angle(p.rotation, Quaternion::Euler(0, 45, 0)), 0, 0.01f);
  EXPECT_FLOAT_EQ(p.position.y, 1);
  EXPECT_FLOAT_EQ(SampleFloat(r.clip->blendShapes[0].weight, 0.5f, 0), 0.5f);
  ASSERT_EQ(r.clip->events.size(), 1u);
}

// The whole error string is compared, so the path, the separator and the wording are all fixed by
// this test. List indices in the JSON path count from zero.
TEST_F(ClipFileTest, ErrorsNameTheFileAndPath) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
      {R"({ "bones": [] })", "length: missing"},
      {R"({ "length": 0 })", "length: must be greater than 0 seconds"},
      {R"({ "length": 1, "bones": [ { "bone": "A", "rotation": [[0, 0, 0, 1]] } ] })",
       "bones[0].rotation[0]: expected [time, 4 numbers]"},
      {R"({ "length": 1, "bones": [ { "rotation": [] } ] })", "bones[0].bone: missing"},
      {R"({ "length": 1, "events": [ { "name": "E", "normalizedTime": 2 } ] })",
       "events[0].normalizedTime: must be within 0..1"},
  };
  for (const Case& c : cases) {
    std::string path = Write(c.json);
    ClipResult r = LoadAnimationClip(path);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error, path + ": " + c.message);
  }
}

// Covers the lookup order: a registered clip needs no file, another name is tried as a .json file
// in the clip folder, and a name found in neither place gives an error.
TEST(ClipRegistryResolve, FindsRegisteredClipsThenFilesInTheClipFolder) {
  ScratchFolder scratch("anim_registry_test");
  const std::filesystem::path& dir = scratch.path();
  std::ofstream(dir / "Wave.json") << R"({ "length": 1 })";
  ClipRegistry r;
  r.Register(HoldClip("Hold", 1, true, 0));
  r.SetClipFolder(dir.string());
  EXPECT_TRUE(r.Resolve("Hold"));
  ClipResult wave = r.Resolve("Wave");
  ASSERT_TRUE(wave) << wave.error;
  // Resolving from a file also registers the clip, so a later Find returns the same object.
  EXPECT_EQ(r.Find("Wave"), wave.clip);
  EXPECT_EQ(r.Resolve("Missing").error, "unknown clip 'Missing'");
}

// Marks at 0.25 and 0.75 passed in two one-second loops make four events. Both are a quarter
// second away from the loop's ends, so rounding in the 60 added steps can't change the count.
TEST(ClipEvents, FireOncePerPassIncludingAcrossLoops) {
  ClipRegistry clips;
  AnimationClip c = HoldClip("Evented", 1, true, 0);
  c.events = {{"Shot", 0.25f}, {"Shot", 0.75f}};
  clips.Register(c);
  auto controller = Parse(R"({ "states": [ { "name": "Fire", "clip": "Evented" } ] })", clips);
  AnimatorRuntime a(controller);
  int shots = 0;
  for (int i = 0; i < 60; ++i) {  // two seconds, two loops
    a.Update(1.0f / 30.0f);
    // The list is read after each Update and holds that step's events only. If older ones stayed
    // in it, the total would exceed 4.
    for (const AnimatorEvent& e : a.firedEvents()) {
      EXPECT_EQ(e.name, "Shot");
      EXPECT_EQ(e.state, "Fire");
      ++shots;
    }
  }
  EXPECT_EQ(shots, 4);
}

}  // namespace
}  // namespace engine
