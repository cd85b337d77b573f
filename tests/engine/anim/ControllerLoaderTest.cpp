// Controller files: the shipped assets load, malformed ones say where they are wrong.

#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/ProceduralClips.h"

namespace engine {
namespace {

using namespace animtest;

// Returned by value, so each controller is loaded against its own registry.
ClipRegistry Builtins() {
  ClipRegistry r;
  RegisterBuiltinClips(r);
  return r;
}

TEST(ControllerAssets, ShippedControllersLoadWithTheStatesTheGameAsksFor) {
  // The listed states are the minimum a file must have. Further states in it do not fail the test.
  struct Case {
    const char* file;
    std::vector<const char*> states;
    const char* defaultState;
  };
  const Case cases[] = {
      {"PlayerAnimator", {"Idle", "Run", "Attack", "Die", "Salute", "Jumping"}, "Idle"},
      {"EnemyAnimator",
       {"Idle", "Idle2", "Move", "Move2", "Attack1", "Attack2", "Attack3", "TakeDamage", "Defend", "ToIdle", "Die"},
       "Idle"},
      {"TitleAnimator", {"Idle", "Title_Start"}, "Idle"},
      {"DroneAnimator", {"Relax", "Take Damage"}, "Relax"},
  };
  for (const Case& c : cases) {
    ClipRegistry clips = Builtins();
    ControllerResult r = LoadAnimatorController(AssetsRoot() + "/Animator/" + c.file + ".json", clips);
    ASSERT_TRUE(r) << r.error;
    // Only the first layer is looked at. at() throws if a controller has no layers, where plain
    // indexing would be undefined.
    const LayerDef& layer = r.controller->layers.at(0);
    // FindState returns an index, so 0 is a valid hit and only a negative value means missing.
    for (const char* s : c.states) EXPECT_GE(layer.FindState(s), 0) << c.file << " lacks " << s;
    EXPECT_EQ(layer.states[layer.defaultState].name, c.defaultState) << c.file;
  }
}

TEST(ControllerAssets, PlayerBoolsDriveEveryStateFromAnyState) {
  ClipRegistry clips = Builtins();
  ControllerResult r = LoadAnimatorController(AssetsRoot() + "/Animator/PlayerAnimator.json", clips);
  ASSERT_TRUE(r) << r.error;
  AnimatorRuntime a(r.controller);
  // Die comes last because the check after the loop reads the normalized time of whatever state is
  // then current.
  for (const char* s : {"Run", "Attack", "Salute", "Jumping", "Idle", "Die"}) {
    // All bools are cleared first, so that just one Any State condition holds when the updates
    // begin.
    for (const char* other : {"Idle", "Run", "Attack", "Die", "Salute", "Jumping"}) a.SetBool(other, false);
    a.SetBool(s, true);
    // Two seconds per state leave room for the blend to end, since the new state becomes current
    // only then.
    for (int i = 0; i < 60; ++i) a.Update(1.0f / 30.0f);
    EXPECT_TRUE(a.GetCurrentStateInfo().IsName(s)) << s << ": got " << a.GetCurrentStateInfo().name;
  }
  EXPECT_EQ(a.GetCurrentStateInfo().normalizedTime, 1.0f);  // Die is a one-shot that holds
}

// In this controller "Die" names both a trigger and a state. The test sets the trigger, then
// watches the state's progress.
TEST(ControllerAssets, EnemyDieTriggerReachesTheEndOfTheDeath) {
  ClipRegistry clips = Builtins();
  ControllerResult r = LoadAnimatorController(AssetsRoot() + "/Animator/EnemyAnimator.json", clips);
  ASSERT_TRUE(r) << r.error;
  AnimatorRuntime a(r.controller);
  // Ten frames of movement first, so the trigger is set when the enemy is no longer simply resting
  // in its default state.
  a.SetBool("Move", true);
  for (int i = 0; i < 10; ++i) a.Update(1.0f / 30.0f);
  a.SetBool("Move", false);
  a.SetTrigger("Die");
  int frames = 0;
  // Waits for 80 percent of the death clip. The limit of 300 frames, ten seconds of game time,
  // turns a death that never comes into a failed check instead of an endless loop.
  while (!(a.GetCurrentStateInfo().IsName("Die") && a.GetCurrentStateInfo().normalizedTime >= 0.8f) && frames < 300) {
    a.Update(1.0f / 30.0f);
    ++frames;
  }
  EXPECT_LT(frames, 300);
  // The trigger must have been used up by the transition, or it would stay set and could fire
  // again.
  EXPECT_FALSE(a.GetBool("Die"));
}

// One malformed controller: a label for failure output, the JSON text, and the message that the
// error has to contain.
struct BadCase {
  const char* what;
  const char* json;
  const char* message;
};

// An error leads with the source name, then gives the JSON path to the offending field, then the
// reason. Indices count from zero, so the fault in the third state is reported under states[2].
TEST(ControllerErrors, NameTheFileAndTheJsonPath) {
  const BadCase cases[] = {
      {"unknown condition parameter",
       R"({"parameters":[{"name":"Run","type":"bool"}],"states":[{"name":"A","clip":"Hold0"},{"name":"B","clip":"Hold0"},
          {"name":"C","clip":"Hold0","transitions":[{"to":"A","conditions":[{"parameter":"Rn","mode":"true"}]}]}]})",
       "test.json: states[2].transitions[0].conditions[0].parameter: unknown parameter 'Rn'"},
      {"unknown clip", R"({"states":[{"name":"A","clip":"Nope"}]})", "test.json: states[0].clip: unknown clip 'Nope'"},
      {"unknown destination", R"({"states":[{"name":"A","clip":"Hold0","transitions":[{"to":"Z","exitTime":1}]}]})",
       "test.json: states[0].transitions[0].to: unknown state 'Z'"},
      {"unknown source",
       R"({"states":[{"name":"A","clip":"Hold0"}],"transitions":[{"from":"Q","to":"A","exitTime":1}]})",
       "test.json: transitions[0].from: unknown state 'Q'"},
      {"mode against type",
       R"({"parameters":[{"name":"S","type":"float"}],"states":[{"name":"A","clip":"Hold0","transitions":[{"to":"A","conditions":[{"parameter":"S","mode":"true"}]}]}]})",
       "test.json: states[0].transitions[0].conditions[0].mode: 'true' needs a bool or trigger parameter"},
      {"missing threshold",
       R"({"parameters":[{"name":"S","type":"float"}],"states":[{"name":"A","clip":"Hold0","transitions":[{"to":"A","conditions":[{"parameter":"S","mode":"greater"}]}]}]})",
       "test.json: states[0].transitions[0].conditions[0].threshold: missing"},
      {"transition that would always fire", R"({"states":[{"name":"A","clip":"Hold0","transitions":[{"to":"A"}]}]})",
       "test.json: states[0].transitions[0]: needs conditions or an exitTime"},
      {"bad parameter type", R"({"parameters":[{"name":"S","type":"double"}],"states":[{"name":"A","clip":"Hold0"}]})",
       "test.json: parameters[0].type: unknown type 'double'"},
      {"duplicate state", R"({"states":[{"name":"A","clip":"Hold0"},{"name":"A","clip":"Hold0"}]})",
       "test.json: states[1].name: duplicate state 'A'"},
      {"wrong field type", R"({"states":[{"name":"A","clip":"Hold0","speed":"fast"}]})",
       "test.json: states[0].speed: expected a number"},
      {"no states", R"({"states":[]})", "test.json: states: needs at least one state"},
      {"bad default state", R"({"defaultState":"X","states":[{"name":"A","clip":"Hold0"}]})",
       "test.json: defaultState: unknown state 'X'"},
      {"layered path", R"({"layers":[{"states":[{"name":"A","clip":"Hold0"}]},{"states":[{"name":"B"}]}]})",
       "test.json: layers[1].states[0].clip: missing"},
      {"blend tree on a bool",
       R"({"parameters":[{"name":"B","type":"bool"}],"states":[{"name":"A","blendTree":{"parameter":"B","children":[{"clip":"Hold0","threshold":0}]}}]})",
       "test.json: states[0].blendTree.parameter: parameter 'B' must be a float"},
      {"not JSON", "{ states: ", "test.json: not valid JSON"},
  };
  for (const BadCase& c : cases) {
    // The test clips include Hold0, which the cases use freely, so an unknown clip is reported
    // only where a case asks for one.
    ClipRegistry clips = TestClips();
    // The text is parsed from memory. "test.json" is only the name that errors are to begin with,
    // and no such file is opened.
    ControllerResult r = ParseAnimatorController(c.json, "test.json", clips);
    EXPECT_FALSE(r) << c.what;
    // A search and not a comparison, so the error may carry extra text, such as a parser's own
    // details after "not valid JSON".
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.what << "\n  got: " << r.error;
  }
}

TEST(ControllerErrors, MissingFileIsNamed) {
  // An empty registry will do, because the load fails at opening the file, before any clip name
  // matters.
  ClipRegistry clips;
  ControllerResult r = LoadAnimatorController("assets/Animator/NoSuch.json", clips);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.error, "assets/Animator/NoSuch.json: cannot open file");
}

}  // namespace
}  // namespace engine
