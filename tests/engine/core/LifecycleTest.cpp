/*
 * Drives small worlds by hand and checks when component callbacks run, when destroyed objects
 * really go, and how objects are found, reparented and built from templates. Each Recorder
 * callback appends "tag.Callback" to the shared gCalls, and the fixture's Calls() joins that list
 * and empties it, so a check sees just the calls made since the one before. Time moves only when a
 * test calls Application::Frame() or World::EndFrame(). The fixture resets the application before
 * and after each test, so no objects pass from one test to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// One list for all Recorders, so the order across several components can be checked too. Entries
// stay until Calls() or SetUp() empties it.
std::vector<std::string> gCalls;

class Recorder : public Behaviour {
  ENGINE_COMPONENT(Recorder)
 public:
  std::string tag = "r";
  Ref<GameObject> other;
  // The names given here are the ones a template document may use. The misspelt "tagg" further
  // down is reported as unknown because nothing asks for it.
  void Serialize(Archive& ar) override { ar("tag", tag)("other", other); }
  void Awake() override { gCalls.push_back(tag + ".Awake"); }
  void OnEnable() override { gCalls.push_back(tag + ".OnEnable"); }
  void Start() override { gCalls.push_back(tag + ".Start"); }
  void Update() override { gCalls.push_back(tag + ".Update"); }
  void FixedUpdate() override { gCalls.push_back(tag + ".Fixed"); }
  void LateUpdate() override { gCalls.push_back(tag + ".Late"); }
  void OnDisable() override { gCalls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { gCalls.push_back(tag + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::Reset();
    // Cleared after the reset, since tearing down leftover Recorders can itself add entries.
    gCalls.clear();
    // Lets a document name the type as "Recorder". This runs before each test of the fixture, so
    // registering a type again must be accepted.
    ComponentTypes::Register<Recorder>();
  }
  void TearDown() override { Application::Reset(); }
  // Reads and empties in one go: a second call straight after the first gives "". Each entry is
  // followed by a space, the last one too, so expected strings end in a space.
  std::string Calls() {
    std::string s;
    for (auto& c : gCalls) s += c + " ";
    gCalls.clear();
    return s;
  }
};

// Awake and OnEnable run inside AddComponent, while Start waits for the first frame and comes
// before that frame's fixed step. The first frame leaves 0.0333 - 0.02 = 0.0133 s over. The second
// brings this to 0.0467 s, enough for two steps, and Start is not called again.
TEST_F(LifecycleTest, OrderOfCallsOverTheFirstFrames) {
  auto* go = World::Get().CreateGameObject("A");
  go->AddComponent<Recorder>();
  EXPECT_EQ(Calls(), "r.Awake r.OnEnable ");  // inside the create call
  Application::Frame();                       // 1/30 s: one fixed step of 0.02 s
  EXPECT_EQ(Calls(), "r.Start r.Fixed r.Update r.Late ");
  Application::Frame();  // accumulated 0.0467 s: two steps
  EXPECT_EQ(Calls(), "r.Fixed r.Fixed r.Update r.Late ");
}

// The child is never switched off itself: its parent's state alone holds back Awake and OnEnable.
// Both then run inside SetActive(true), without a frame.
TEST_F(LifecycleTest, InactiveObjectsWakeOnActivationAndDisableOnDeactivation) {
  auto* parent = World::Get().CreateGameObject("P");
  parent->SetActive(false);
  auto* child = World::Get().CreateGameObject("C", parent->transform());
  child->AddComponent<Recorder>();
  EXPECT_EQ(Calls(), "");
  // A whole frame passes to show that Start and the updates are held back as well, not just the
  // waking calls.
  Application::Frame();
  EXPECT_EQ(Calls(), "");
  parent->SetActive(true);
  EXPECT_EQ(Calls(), "r.Awake r.OnEnable ");
  parent->SetActive(false);
  // No Start is listed, because no frame ran while the object was active, and no OnDestroy,
  // because switching off does not destroy.
  EXPECT_EQ(Calls(), "r.OnDisable ");
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesGoStale) {
  auto* go = World::Get().CreateGameObject("A");
  auto* r = go->AddComponent<Recorder>();
  auto* child = World::Get().CreateGameObject("Child", go->transform());
  Ref<Recorder> ref = r;
  Ref<GameObject> childRef = child;
  Application::Frame();
  // Throws away the entries of waking and of the first frame, so the next check sees only what
  // Destroy() causes.
  Calls();
  World::Get().Destroy(go);
  EXPECT_TRUE(ref);  // still there until the frame ends
  EXPECT_EQ(Calls(), "");
  // Ends the frame directly instead of running a whole one, so no update entries mix with the
  // teardown calls.
  World::Get().EndFrame();
  EXPECT_EQ(Calls(), "r.OnDisable r.OnDestroy ");
  EXPECT_FALSE(ref);
  // The child was never passed to Destroy(): it goes with its parent.
  EXPECT_FALSE(childRef);
  // A new object may reuse the slot; the old handle must not see it.
  auto* fresh = World::Get().CreateGameObject("B");
  EXPECT_FALSE(childRef);
  EXPECT_NE(childRef.get(), fresh);
}

// Makes a new object while it is being destroyed itself, so a teardown that walks the object list
// just once would leave objects behind. The new object carries a Recorder, not another Respawner,
// so the chain ends after one generation.
class Respawner : public Behaviour {
  ENGINE_COMPONENT(Respawner)
 public:
  void OnDestroy() override { World::Get().CreateGameObject("MadeDuringTeardown")->AddComponent<Recorder>(); }
};

// The 50 objects leave 50 more during the reset. Both the world's list and the count of live
// objects must still come down to zero.
TEST_F(LifecycleTest, ResetAlsoTearsDownObjectsMadeByTeardownCallbacks) {
  for (int i = 0; i < 50; ++i) World::Get().CreateGameObject("R")->AddComponent<Respawner>();
  Application::Reset();
  EXPECT_TRUE(World::Get().objects().empty());
  EXPECT_EQ(Object::LiveCount(), 0u);
}

// The two transform lookups reach B although it is inactive: FindDeep by name at any depth, Find
// by a path below the root. The component searches skip inactive objects unless
// GetComponentInChildren is given true.
TEST_F(LifecycleTest, FindingComponentsAndChildren) {
  auto* root = World::Get().CreateGameObject("Root");
  auto* a = World::Get().CreateGameObject("A", root->transform());
  auto* b = World::Get().CreateGameObject("B", a->transform());
  b->SetActive(false);
  auto* r = b->AddComponent<Recorder>();
  EXPECT_EQ(root->transform()->FindDeep("B"), b->transform());
  EXPECT_EQ(root->transform()->Find("A/B"), b->transform());
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
  EXPECT_EQ(World::Get().FindObjectOfType<Recorder>(), nullptr);
  b->SetActive(true);
  EXPECT_EQ(World::Get().FindObjectOfType<Recorder>(), r);
}

// With true, SetParent keeps the world pose and works out new local values; with false it keeps
// the local values, so the object moves in the world. D's local (0, 0, 1) is turned to (1, 0, 0)
// by the parent and shifted by its (10, 0, 0), giving x = 11.
TEST_F(LifecycleTest, ReparentingKeepsWorldPoseOrLocalValues) {
  auto* p = World::Get().CreateGameObject("P");
  p->transform()->set_position({10, 0, 0});
  p->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  auto* c = World::Get().CreateGameObject("C");
  c->transform()->set_position({10, 0, 1});
  c->transform()->SetParent(p->transform(), true);
  Vector3 w = c->transform()->position();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.z, 1, 1e-5);
  auto* d = World::Get().CreateGameObject("D");
  d->transform()->set_localPosition({0, 0, 1});
  d->transform()->SetParent(p->transform(), false);
  // Forward of a parent turned 90 degrees is +x.
  EXPECT_NEAR(d->transform()->position().x, 11, 1e-5);
}

TEST_F(LifecycleTest, TemplatesBuildWakeAndReportErrorsWithPaths) {
  // The root's component refers to "#Kid", which comes later in the document, so a reference must
  // not depend on the order of the text.
  auto t = Template::Parse(R"({"name": "Root", "components": [{"type": "Recorder", "tag": "root", "other": "#Kid"}],
      "children": [{"name": "Kid", "position": [1, 2, 3]}]})",
                           "Prefabs/T.json");
  ASSERT_TRUE(t);
  GameObject* go = t->Instantiate();
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(Calls(), "root.Awake root.OnEnable ");
  auto* rec = go->GetComponent<Recorder>();
  ASSERT_TRUE(rec->other);
  EXPECT_EQ(rec->other->name(), "Kid");
  EXPECT_EQ(rec->other->transform()->localPosition(), Vector3(1, 2, 3));

  // Each document is well-formed JSON with a single mistake in it. The expected text gives the
  // document's name, then the path to the faulty spot: children[0].layer is the "layer" of the
  // first child.
  struct Case {
    const char* doc;
    const char* error;
  } cases[] = {
      {R"({"components": [{"type": "Nope"}]})", "bad.json: (root).components[0].type: unknown component type 'Nope'"},
      {R"({"components": [{"type": "Recorder", "tagg": "x"}]})",
       "bad.json: (root).components[0]: unknown member 'tagg'"},
      {R"({"components": [{"type": "Recorder", "tag": 5}]})", "bad.json: (root).components[0].tag: expected a string"},
      {R"({"components": [{"type": "Recorder", "other": "#Ghost"}]})",
       "bad.json: (root).components[0].other: no object named 'Ghost' in this document"},
      {R"({"children": [{"layer": 40}]})", "bad.json: (root).children[0].layer: expected a layer number 0..31"},
  };
  // Parsing accepts every one of these documents; the mistakes come out only when a copy is made,
  // which then returns null and fills the error list.
  for (auto& c : cases) {
    auto bad = Template::Parse(c.doc, "bad.json");
    ASSERT_TRUE(bad);
    size_t before = World::Get().objects().size();
    std::vector<std::string> errors;
    EXPECT_EQ(bad->Instantiate(nullptr, &errors), nullptr) << c.doc;
    ASSERT_FALSE(errors.empty()) << c.doc;
    EXPECT_EQ(errors.front(), c.error);
    EXPECT_EQ(World::Get().objects().size(), before) << "a failed copy leaves nothing behind";
  }
  // The failed copies never woke a component: not even an Awake with a matching OnDestroy was
  // recorded.
  EXPECT_EQ(Calls(), "");
}

}  // namespace
}  // namespace engine
