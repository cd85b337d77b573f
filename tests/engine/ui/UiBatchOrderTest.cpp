// The order a canvas's graphics are handed to the renderer: graphics of one
// texture come together wherever that cannot change the picture.
#include <gtest/gtest.h>

#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/ui/UiBatcher.h"

namespace engine::ui {
namespace {

struct Box {
  uint32_t texture;
  float x0, y0, x1, y1;
  float clipWidth = 0;
};

std::vector<uint32_t> Order(const std::vector<Box>& boxes) {
  std::vector<UiBatchItem> items;
  for (const Box& b : boxes) {
    UiBatchItem it;
    it.texture.index = b.texture;
    it.clip.width = it.clip.height = b.clipWidth;
    it.lo = {b.x0, b.y0};
    it.hi = {b.x1, b.y1};
    items.push_back(it);
  }
  std::vector<uint32_t> order;
  std::vector<int> layers;
  OrderForBatching(items, order, layers);
  return order;
}

TEST(UiBatchOrder, GroupsByTextureOnlyWhereNothingOverlaps) {
  const struct {
    const char* what;
    std::vector<Box> boxes;
    std::vector<uint32_t> order;
  } cases[] = {
      {"two bars, each a back under its number: backs first, then numbers",
       {{1, 0, 0, 100, 10}, {2, 0, 0, 100, 10}, {1, 0, 50, 100, 60}, {2, 0, 50, 100, 60}},
       {0, 2, 1, 3}},
      {"a graphic over another texture stays over it",
       {{1, 0, 0, 10, 10}, {2, 5, 5, 15, 15}, {1, 8, 8, 20, 20}},
       {0, 1, 2}},
      {"one texture's overlapping graphics keep their order",
       {{1, 0, 0, 10, 10}, {1, 5, 5, 15, 15}, {2, 30, 30, 40, 40}},
       {0, 1, 2}},
      {"edges that only touch do not overlap",
       {{1, 0, 0, 10, 10}, {2, 10, 0, 20, 10}, {1, 20, 0, 30, 10}},
       {0, 2, 1}},
      {"another clip is another batch, drawn over what it overlaps",
       {{1, 0, 0, 10, 10}, {1, 0, 0, 10, 10, 50}, {1, 0, 0, 10, 10}},
       {0, 1, 2}},
  };
  for (const auto& c : cases) EXPECT_EQ(Order(c.boxes), c.order) << c.what;
}

TEST(UiBatchOrder, AListGrowingByOneEachFrameReallocatesOnlyNowAndThen) {
  // Damage numbers coming up one a frame: their order lists grow by doubling.
  std::vector<UiBatchItem> items(64);
  std::vector<uint32_t> order;
  std::vector<int> layers;
  OrderForBatching({items.data(), 8}, order, layers);
  const int64_t before = pomra::bench::Allocations();
  for (size_t n = 9; n <= items.size(); ++n) OrderForBatching({items.data(), n}, order, layers);
  EXPECT_LE(pomra::bench::Allocations() - before, 6);  // three doublings of each list from 8 to 64
  EXPECT_EQ(order.size(), items.size());
}

}  // namespace
}  // namespace engine::ui
