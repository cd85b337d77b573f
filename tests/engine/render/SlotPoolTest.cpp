/*
 * Checks that a handle stops working once its slot is freed, even after another value takes the
 * same index, and that empty or never issued handles find nothing.
 */
#include <gtest/gtest.h>

#include "engine/render/SlotPool.h"

namespace engine {
namespace {

TEST(SlotPool, StaleHandleIsRejectedAfterTheSlotIsReused) {
  detail::SlotPool<int, MeshTag> pool;
  MeshHandle a = pool.Add(1);
  ASSERT_TRUE(pool.Remove(a));
  MeshHandle b = pool.Add(2);
  EXPECT_EQ(a.index, b.index) << "the freed slot is reused";
  EXPECT_EQ(pool.Get(a), nullptr);
  ASSERT_NE(pool.Get(b), nullptr);
  EXPECT_EQ(*pool.Get(b), 2);
  // A stale removal must not take out the value b refers to.
  EXPECT_FALSE(pool.Remove(a));
  EXPECT_EQ(pool.Count(), 1u);
}

TEST(SlotPool, EmptyAndOutOfRangeHandlesFindNothing) {
  detail::SlotPool<int, MeshTag> pool;
  EXPECT_EQ(pool.Get(MeshHandle{}), nullptr);
  EXPECT_EQ(pool.Get(MeshHandle{7, 1}), nullptr);
  EXPECT_FALSE(pool.Remove(MeshHandle{}));
}

}  // namespace
}  // namespace engine
