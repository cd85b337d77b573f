// Objects and services removed while the world walks its lists: the walk
// goes on over everyone else, and nobody alive misses a call.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/World.h"

namespace engine {
namespace {

std::string gSeen;

class Stepper : public Behaviour {
  ENGINE_COMPONENT(Stepper)
 public:
  char letter = '?';
  std::function<void()> act;  // run once, in the pass under test
  void Visit() {
    gSeen += letter;
    if (act) std::exchange(act, nullptr)();
  }
  void FixedUpdate() override { Visit(); }
  void Update() override { Visit(); }
  void LateUpdate() override { Visit(); }
};

enum class Pass { Fixed, Frame, Late };

void RunPass(Pass p) {
  World& w = World::Get();
  if (p == Pass::Fixed) w.FixedStep(0.02f);
  if (p == Pass::Frame) w.Update(1.0f / 30);
  if (p == Pass::Late) w.LateUpdate(1.0f / 30);
}

TEST(WorldWalk, ImmediateDestructionDuringAPassSkipsNoLiveObject) {
  struct Case {
    Pass pass;
    int actor, victim;  // in A B C D E
    bool immediate;
    std::string seen;
  } cases[] = {
      {Pass::Frame, 2, 0, true, "ABCDE"},  // C destroys A: D and E still run
      {Pass::Frame, 2, 2, true, "ABCDE"},  // C destroys itself
      {Pass::Frame, 1, 3, true, "ABCE"},   // B destroys D: D is gone before its turn
      {Pass::Fixed, 3, 1, true, "ABCDE"},
      {Pass::Late, 4, 0, true, "ABCDE"},
      {Pass::Frame, 2, 0, false, "ABCDE"},  // deferred destruction, for contrast
      {Pass::Frame, 0, 3, false, "ABCE"},
  };
  for (auto& c : cases) {
    Application::Reset();
    Stepper* s[5];
    for (int i = 0; i < 5; ++i) {
      s[i] = World::Get().CreateGameObject(std::string(1, char('A' + i)))->AddComponent<Stepper>();
      s[i]->letter = char('A' + i);
    }
    World::Get().Update(1.0f / 30);  // their Starts run here
    GameObject* victim = s[c.victim]->gameObject();
    s[c.actor]->act = [victim, &c] {
      c.immediate ? World::Get().DestroyImmediate(victim) : World::Get().Destroy(victim);
    };
    gSeen.clear();
    RunPass(c.pass);
    EXPECT_EQ(gSeen, c.seen) << "actor " << c.actor << " victim " << c.victim;
    World::Get().EndFrame();
    gSeen.clear();
    RunPass(c.pass);
    EXPECT_EQ(gSeen.size(), 4u) << "the victim is gone for good: " << gSeen;
  }
  Application::Reset();
}

struct Service : WorldSystem {
  std::string* seen;
  char letter;
  std::function<void()> act;
  Service(std::string* s, char l) : seen(s), letter(l) {}
  void Update(float) override {
    *seen += letter;
    if (act) std::exchange(act, nullptr)();
  }
};

TEST(WorldWalk, ServicesRemovedDuringAPassLeaveTheOthersCalled) {
  std::string seen;
  Service a(&seen, 'a'), b(&seen, 'b'), c(&seen, 'c');
  World& w = World::Get();
  for (Service* s : {&a, &b, &c}) w.AddSystem(s);
  a.act = [&] { w.RemoveSystem(&a); };  // removing itself must not skip b
  w.Update(1.0f / 30);
  w.Update(1.0f / 30);
  for (Service* s : {&b, &c}) w.RemoveSystem(s);
  EXPECT_EQ(seen, "abcbc");
}

}  // namespace
}  // namespace engine
