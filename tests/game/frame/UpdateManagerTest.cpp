/*
 * Pins down how the update manager drives registered objects: the order of a pass, removal and
 * addition in the middle of one, counted pauses, and objects destroyed while still registered.
 * Probes write their names into a shared call log, and Pass runs one update and joins that log
 * into a string to compare. Walkers are real components, so the manager can meet ones whose game
 * object is marked for destruction or already freed. Each test starts from a reset engine and
 * therefore from an empty manager.
 */
#include "game/frame/UpdateManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/World.h"

namespace pomra {
namespace {

// Its registration hooks are empty because the tests register probes by hand, in the order they
// need. A fixed step is logged as the name with an exclamation mark, to tell it from a frame
// update.
struct Probe : IUpdateControl {
  std::string name;
  std::vector<std::string>* calls;
  std::function<void()> onUpdate;
  int paused = 0, resumed = 0;
  Probe(std::string n, std::vector<std::string>* c) : name(std::move(n)), calls(c) {}
  void RegistManager() override {}
  void UnRegistManager() override {}
  void OnPause() override { ++paused; }
  void OnResume() override { ++resumed; }
  void OnUpdate() override {
    calls->push_back(name);
    // Runs after the name is logged, so a probe that unregisters itself here still shows up in
    // that pass.
    if (onUpdate) onUpdate();
  }
  void OnFixedUpdate() override { calls->push_back(name + "!"); }
};

class UpdateManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Application::Reset(); }
  void TearDown() override { engine::Application::Reset(); }
  // Looked up on each use rather than kept, because some tests reset the engine between cases.
  UpdateManager& M() { return *UpdateManager::Instance(); }
  // One probe for each letter, registered in that order. The returned vector owns the probes while
  // the manager is handed raw pointers, so the vector must stay alive for as long as passes run.
  std::vector<std::unique_ptr<Probe>> Make(const std::string& names) {
    std::vector<std::unique_ptr<Probe>> v;
    for (char c : names) {
      v.push_back(std::make_unique<Probe>(std::string(1, c), &calls));
      M().Regist(v.back().get());
    }
    return v;
  }
  std::string Pass() {
    calls.clear();
    M().Update();
    std::string s;
    for (auto& c : calls) s += c;
    return s;
  }
  std::vector<std::string> calls;
};

// Removing an object in its own call can cost a later one its turn in that pass. With ABC, B's
// removal leaves out C; with ABCDE it is D that is missed, while C still runs. A last or lone
// object costs nobody a turn, and the second pass reaches everyone left. The expected strings fix
// this exact behaviour, so a tidier loop that skips nobody would fail here.
TEST_F(UpdateManagerTest, SelfRemovalSkipsAsTheWalkPrescribes) {
  struct Case {
    std::string names;
    int removes;  // index of the object that unregisters itself in its call
    std::string firstPass, secondPass;
  } cases[] = {
      {"ABC", 1, "AB", "AC"},
      {"ABCDE", 1, "ABCE", "ACDE"},
      {"ABC", 2, "ABC", "AB"},
      {"A", 0, "A", ""},
  };
  for (auto& c : cases) {
    // The probes of the previous case died with their vector, so the manager must start empty.
    engine::Application::Reset();
    auto probes = Make(c.names);
    Probe* self = probes[c.removes].get();
    self->onUpdate = [this, self] { M().UnRegist(self); };
    EXPECT_EQ(Pass(), c.firstPass) << c.names;
    EXPECT_EQ(Pass(), c.secondPass) << c.names;
  }
}

TEST_F(UpdateManagerTest, ObjectsAddedDuringAPassRunInIt) {
  auto probes = Make("AB");
  Probe late("Z", &calls);
  probes[0]->onUpdate = [&] { M().Regist(&late); };
  EXPECT_EQ(Pass(), "ABZ");
  M().Regist(&late);  // twice is ignored
  EXPECT_EQ(M().list().size(), 3u);
}

TEST_F(UpdateManagerTest, PausesAreCountedAndEachObjectPausedOnce) {
  auto probes = Make("AB");
  M().RegistFixedUpdate(probes[0].get());  // in both lists: still paused once
  M().PoseAll();
  M().PoseAll();
  // While the pause count is above zero a pass calls nobody.
  EXPECT_EQ(Pass(), "");
  M().ResumeAll();
  // Two pauses and one resume leave a count of 1, so nothing runs and no probe has been told to
  // resume yet.
  EXPECT_TRUE(M().IsPause());
  EXPECT_EQ(probes[0]->resumed, 0);
  Probe late("C", &calls);
  M().Regist(&late);  // registered while paused: paused at once
  EXPECT_EQ(late.paused, 1);
  M().ResumeAll();
  EXPECT_FALSE(M().IsPause());
  for (Probe* p : {probes[0].get(), probes[1].get(), &late}) {
    EXPECT_EQ(p->paused, 1) << p->name;
    EXPECT_EQ(p->resumed, 1) << p->name;
  }
  EXPECT_EQ(Pass(), "ABC");
}

TEST_F(UpdateManagerTest, UnregisteredWhilePausedStillResumesAndExtraResumeIsNotClamped) {
  auto probes = Make("A");
  M().PoseAll();
  // Leaving the update list does not take the object off the pause list, so the OnPause it
  // received is still answered by one OnResume.
  M().UnRegist(probes[0].get());
  M().ResumeAll();
  EXPECT_EQ(probes[0]->resumed, 1);
  M().ResumeAll();  // unbalanced
  EXPECT_EQ(M().pauseCount(), -1);
  M().Regist(probes[0].get());
  // The count goes from -1 to 0. Objects are paused only when it rises above zero, so the paused
  // counter keeps the 1 from the first PoseAll.
  M().PoseAll();  // back to zero: pauses nothing
  EXPECT_EQ(probes[0]->paused, 1);
  EXPECT_FALSE(M().IsPause());
}

// A gameplay object as the game makes them: a component that registers itself.
class Walker : public engine::Behaviour, public IUpdateControl {
  ENGINE_COMPONENT(Walker)
 public:
  // Every callback writes through this pointer, so it must be set before the walker is registered.
  std::vector<std::string>* calls = nullptr;
  void RegistManager() override {}
  void UnRegistManager() override {}
  void OnPause() override { calls->push_back("pause"); }
  void OnResume() override { calls->push_back("resume"); }
  void OnUpdate() override { calls->push_back("update"); }
  void OnFixedUpdate() override { calls->push_back("fixed"); }
};

TEST_F(UpdateManagerTest, DestroyedObjectsAreNeitherDrivenNorResumed) {
  enum class Gone { Marked, Freed };  // destroyed this frame, or already torn down
  enum class Then { Frame, Step, Resume };
  struct Case {
    const char* what;
    Gone gone;
    Then then;
  } cases[] = {
      {"frame pass after a destroy", Gone::Marked, Then::Frame},
      {"step pass after a destroy", Gone::Marked, Then::Step},
      {"resume after a destroy", Gone::Marked, Then::Resume},
      {"frame pass after teardown", Gone::Freed, Then::Frame},
      {"step pass after teardown", Gone::Freed, Then::Step},
      {"resume after teardown", Gone::Freed, Then::Resume},
  };
  for (auto& c : cases) {
    engine::Application::Reset();
    std::vector<std::string> walkerCalls;
    auto* go = engine::World::Get().CreateGameObject("W");
    auto* w = go->AddComponent<Walker>();
    w->calls = &walkerCalls;
    M().Regist(w);
    // Being in both lists lets the frame pass and the step pass each have a chance to call the
    // destroyed object.
    M().RegistFixedUpdate(w);
    if (c.then == Then::Resume) {
      M().PoseAll();
      M().UnRegist(w);  // unregistered while paused: still on the pause list
      M().UnRegistFixedUpdate(w);
    }
    // Drops the "pause" that PoseAll logged, so whatever is found later was called after the
    // destruction.
    walkerCalls.clear();
    // Destroy only marks the object, and with no engine frame run here its memory is still there;
    // DestroyImmediate tears it down at once. The manager must keep away from it in both cases.
    if (c.gone == Gone::Marked)
      engine::World::Get().Destroy(go);
    else
      engine::World::Get().DestroyImmediate(go);
    switch (c.then) {
      case Then::Frame: M().Update(); break;
      case Then::Step: M().FixedUpdate(); break;
      case Then::Resume: M().ResumeAll(); break;
    }
    EXPECT_TRUE(walkerCalls.empty()) << c.what << ": " << (walkerCalls.empty() ? "" : walkerCalls[0]);
    // One more frame pass clears dead entries out of both lists, also when the first call was a
    // fixed step or a resume.
    M().Update();
    EXPECT_TRUE(M().list().empty()) << c.what;
    EXPECT_TRUE(M().poseList().empty()) << c.what;
  }
}

TEST_F(UpdateManagerTest, ANewObjectAtAFreedAddressIsNotTakenForTheOld) {
  // Pools and spawns reuse memory: only the id tells two objects apart.
  std::vector<std::string> walkerCalls;
  auto* go = engine::World::Get().CreateGameObject("Old");
  auto* old = go->AddComponent<Walker>();
  old->calls = &walkerCalls;
  M().Regist(old);
  M().PoseAll();
  M().UnRegist(old);
  engine::World::Get().DestroyImmediate(go);
  auto* fresh = engine::World::Get().CreateGameObject("New")->AddComponent<Walker>();
  fresh->calls = &walkerCalls;
  walkerCalls.clear();
  M().Regist(fresh);  // while paused: paused at once, whatever its address
  // The pause list still held the old walker's entry. Matching it by address could make the new
  // one look paused already, and it would then get no "pause" at all.
  EXPECT_EQ(walkerCalls, std::vector<std::string>{"pause"});
}

}  // namespace
}  // namespace pomra
