// Every kind of engine handle stands on the one slot pool: a handle kept
// past its owner's end must name nothing, even once the slot is reused.

#include "engine/core/SlotPool.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"

namespace engine {
namespace {

Routine Forever() {
  for (;;) co_await WaitForNextFrame{};
}

TEST(SlotPool, HandlesOfEveryKindGoStaleWhenTheirSlotIsReused) {
  Application::Reset();
  // Objects.
  GameObject* a = World::Get().CreateGameObject("A");
  const ObjectId old = a->id();
  World::Get().DestroyImmediate(a);
  GameObject* b = World::Get().CreateGameObject("B");
  EXPECT_EQ(b->id().index, old.index) << "the freed slot is taken again";
  EXPECT_EQ(Object::Resolve(old), nullptr);
  EXPECT_EQ(Object::Resolve(b->id()), b);
  // Routines.
  RoutineHandle first = Routines::Start(b, Forever());
  Routines::Stop(first);
  RoutineHandle second = Routines::Start(b, Forever());
  EXPECT_EQ(second.index, first.index);
  EXPECT_FALSE(Routines::IsRunning(first));
  EXPECT_TRUE(Routines::IsRunning(second));
  Routines::Stop(first);  // a stale stop leaves the new routine alone
  EXPECT_TRUE(Routines::IsRunning(second));
  // Tweens.
  float v = 0;
  TweenRef done = Tweens::Progress([&](float p) { v = p; }, 1.0f);
  done.Complete();
  TweenRef next = Tweens::Progress([&](float p) { v = p; }, 1.0f);
  bool completed = false;
  next.OnComplete([&] { completed = true; });
  EXPECT_FALSE(done.IsActive());
  done.Pause();  // stale calls leave the new tween alone
  done.Complete();
  done.Kill();
  EXPECT_TRUE(next.IsPlaying());
  EXPECT_FALSE(completed);
  EXPECT_EQ(Tweens::Count(), 1u);
  Application::Reset();
}

// A tween's own callback may end it and start another, which takes the freed
// slot at once: the running callback must not be destroyed under itself.
struct RunGuard {
  bool* running;
  bool* destroyedWhileRunning;
  ~RunGuard() {
    if (*running) *destroyedWhileRunning = true;
  }
};

TEST(SlotPool, ATweenCallbackMayEndItsTweenAndReuseItsSlot) {
  Application::Reset();
  bool running = false, destroyedWhileRunning = false;
  TweenRef first;
  TweenRef second;
  first = Tweens::Progress(
      [&, guard = RunGuard{&running, &destroyedWhileRunning}](float) {
        (void)guard;
        running = true;
        first.Kill();
        second = Tweens::Progress([](float) {}, 1.0f);
        running = false;
      },
      1.0f);
  Application::Frame();
  EXPECT_FALSE(destroyedWhileRunning);
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(second.IsActive());
  Application::Reset();
}

TEST(SlotPoolDeathTest, FreeingASlotTwiceStopsADebugBuild) {
  SlotPool<int> pool;
  auto [index, generation] = pool.Add(5);
  pool.Remove(index);
  EXPECT_EQ(pool.Get(index, generation), nullptr);
  EXPECT_DEBUG_DEATH(pool.Remove(index), "freed twice");
}

}  // namespace
}  // namespace engine
