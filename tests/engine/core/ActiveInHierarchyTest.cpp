// The hierarchy activity every pass reads is kept, not worked out: it must
// follow each activation and parent change however deep below it sits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Counts its updates, which shows whether the frame pass really reached D and not only what the
// flag says.
class Ticker : public Behaviour {
  ENGINE_COMPONENT(Ticker)
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

// What the parent chain says, asked the slow way.
bool ByChain(const GameObject* go) {
  // Starts at the object itself, so its own switch counts as well as those of its ancestors.
  for (const Transform* t = go->transform(); t; t = t->parent())
    if (!t->gameObject()->activeSelf()) return false;
  return true;
}

// Keeps plain pointers to objects made after the Reset in SetUp. The Reset on both sides keeps the
// objects of one test out of the next.
class ActiveInHierarchyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::Reset();
    // R > A > B > C > D, and a second root S; a Ticker on D.
    Transform* parent = nullptr;
    for (const char* n : {"R", "A", "B", "C", "D"}) {
      chain.push_back(World::Get().CreateGameObject(n, parent));
      parent = chain.back()->transform();
    }
    other = World::Get().CreateGameObject("S");
    ticker = chain.back()->AddComponent<Ticker>();
  }
  void TearDown() override { Application::Reset(); }
  // The letters must stand in the order in which SetUp fills the chain, since the place in the
  // string is the index. Only S and these five names may be asked for.
  GameObject* Named(char n) { return n == 'S' ? other : chain[std::string("RABCD").find(n)]; }
  // Compares the kept flag of the five chain objects with a fresh walk up their parents, and does
  // the same for the component on D.
  void ExpectAllAgree(const std::string& step) {
    for (GameObject* go : chain) EXPECT_EQ(go->activeInHierarchy(), ByChain(go)) << step << ": " << go->name();
    EXPECT_EQ(ticker->isActiveAndEnabled(), ByChain(ticker->gameObject())) << step;
  }
  std::vector<GameObject*> chain;
  GameObject* other = nullptr;
  Ticker* ticker = nullptr;
};

TEST_F(ActiveInHierarchyTest, FollowsActivationAndParentChangesAtAnyDepth) {
  // The rows run on the same objects, so each starts from the state the last one left. Switching A
  // back on does not wake D while C is still off; switching R off does not touch D while C hangs
  // under S. Moving C back under B puts D below the inactive R, and moving D to the root frees it
  // again.
  struct Step {
    char op;  // '+' activate, '-' deactivate, '>' reparent `who` under `to` ('0' = to the root)
    char who, to;
    bool dActive;  // D afterwards
  } steps[] = {
      {'-', 'A', 0, false}, {'-', 'C', 0, false}, {'+', 'A', 0, false}, {'+', 'C', 0, true},
      {'-', 'S', 0, true},  {'>', 'C', 'S', false},  // into an inactive root
      {'+', 'S', 0, true},  {'-', 'R', 0, true},     // R no longer above C
      {'>', 'C', 'B', false}, {'>', 'D', '0', true}, {'-', 'D', 0, false}, {'>', 'D', 'A', false},
      {'+', 'D', 0, false}, {'+', 'R', 0, true},
  };
  for (auto& s : steps) {
    std::string what = std::string(1, s.op) + s.who + (s.to ? std::string(1, s.to) : "");
    if (s.op == '+' || s.op == '-') Named(s.who)->SetActive(s.op == '+');
    // The character '0' asks for the root, while a plain 0 in the table means the step has no
    // target.
    if (s.op == '>') Named(s.who)->transform()->SetParent(s.to == '0' ? nullptr : Named(s.to)->transform());
    // Asked before Frame runs: the flag must be right as soon as the change returns, not from the
    // next frame on.
    EXPECT_EQ(chain.back()->activeInHierarchy(), s.dActive) << what;
    ExpectAllAgree(what);
    // The counter keeps growing over the steps, so only the difference counts: one update for this
    // frame, or none.
    int before = ticker->updates;
    Application::Frame();
    EXPECT_EQ(ticker->updates - before, s.dActive ? 1 : 0) << what;
  }
}

TEST_F(ActiveInHierarchyTest, TemplatesSetItForEveryObjectTheyBuild) {
  // The template names its component by the string "Ticker", so the type has to be registered
  // before the text is parsed and built.
  ComponentTypes::Register<Ticker>();
  std::vector<std::string> errors;
  auto t = Template::Parse(R"({"name": "Top", "children": [
      {"name": "Off", "active": false, "children": [{"name": "Under", "components": [{"type": "Ticker"}]}]},
      {"name": "On"}]})",
                           "Prefabs/Test/Nest", &errors);
  ASSERT_TRUE(t) << (errors.empty() ? "" : errors[0]);
  // chain[2] is B, so the built objects hang below A, which is chain[1] and is switched off and on
  // further down.
  GameObject* top = t->Instantiate(chain[2]->transform());
  ASSERT_TRUE(top);
  Transform* under = top->transform()->FindDeep("Under");
  // Under is active itself; it is its parent, Off, that keeps it inactive from the moment it is
  // built.
  EXPECT_FALSE(under->gameObject()->activeInHierarchy());
  EXPECT_TRUE(top->transform()->Find("On")->gameObject()->activeInHierarchy());
  chain[1]->SetActive(false);
  EXPECT_FALSE(top->transform()->Find("On")->gameObject()->activeInHierarchy());
  chain[1]->SetActive(true);
  // Only Off is switched on. Under and its Ticker are not touched directly and must follow.
  under->parent()->gameObject()->SetActive(true);
  EXPECT_TRUE(under->gameObject()->activeInHierarchy());
  EXPECT_TRUE(under->gameObject()->GetComponent<Ticker>()->isActiveAndEnabled());
}

}  // namespace
}  // namespace engine
