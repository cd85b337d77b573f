// Every kind of engine handle stands on the one slot pool: a handle kept
// past its owner's end must name nothing, even once the slot is reused.

#include "engine/core/SlotPool.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Routine.h"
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
