/*
 * Places rects on a canvas and compares where they end up, in canvas units or on screen. It covers
 * the canvas scale, anchors, parent transforms, rects read from JSON, conversions between screen,
 * world and canvas, and the layout groups that position children. Canvas y grows upwards from the
 * bottom while screen y grows downwards, so many expected values are written as 1920 minus a
 * distance from the top. The groups are rebuilt either by a direct Rebuild call or by collecting
 * the canvases.
 */
#include <vector>

#include "UiFixture.h"
#include "engine/core/Template.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiTree.h"

namespace engine::ui::testing {
namespace {

using RectLayout = UiTest;

// A device size and match value, with the scale and canvas size they must give: the canvas size is
// the screen size divided by the scale.
struct ScaleCase {
  int screenW, screenH;
  float match;
  float expectScale, expectW, expectH;
};

class CanvasScaling : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, CanvasSizeFollowsTheMatchedDimension) {
  const ScaleCase& k = GetParam();
  Screen::SetDeviceSize(k.screenW, k.screenH);
  Canvas* c = MakeCanvas();
  c->matchWidthOrHeight = k.match;
  EXPECT_NEAR(c->scaleFactor(), k.expectScale, 1e-4f);
  EXPECT_NEAR(c->size().x, k.expectW, 0.01f);
  EXPECT_NEAR(c->size().y, k.expectH, 0.01f);
}

// Match 0 takes the width ratio to the 1080 x 1920 reference and match 1 the height ratio; values
// between blend them as powers. In the last case the ratios are 1440/1080 = 1.3333 and 1, so the
// scale is the square root of 1.3333, about 1.1547, and the width 1440 / 1.1547 = 1247.08.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         ::testing::Values(ScaleCase{1080, 1920, 0, 1, 1080, 1920},  // reference
                                           ScaleCase{540, 960, 0, 0.5f, 1080, 1920},
                                           ScaleCase{540, 960, 1, 0.5f, 1080, 1920},
                                           ScaleCase{1080, 2400, 0, 1, 1080, 2400},     // taller phone, width kept
                                           ScaleCase{1080, 2400, 1, 1.25f, 864, 1920},  // height kept
                                           ScaleCase{1440, 1920, 0.5f, 1.1547005f, 1247.0762f, 1662.7683f}));

// Filled by position in the table below; pivot comes before sizeDelta here but last in the call to
// MakeRect.
struct AnchorCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect expectCanvas;  // canvas units at the reference resolution
};

class AnchoredRects : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchoredRects, SitAtTheirAnchorsAtBothResolutions) {
  const AnchorCase& k = GetParam();
  // Both screens have the reference's proportions, so the canvas rect is the same on both and just
  // the screen position halves.
  for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
    SCOPED_TRACE(std::string(k.what) + " at " + std::to_string(w));
    Screen::SetDeviceSize(w, h);
    Canvas* c = MakeCanvas();
    RectTransform* rt = MakeRect(c, "E", k.anchorMin, k.anchorMax, k.sizeDelta, k.anchoredPosition, k.pivot);
    Rect b = rt->canvasBounds();
    ExpectRect(b, k.expectCanvas.x, k.expectCanvas.y, k.expectCanvas.width, k.expectCanvas.height);
    // The same rect on screen scales with the screen.
    float s = w / 1080.0f;
    // The upper edge is y plus height on the canvas but the smaller y on screen. The centred case
    // has its top at 1010, which is 910 from the top of a full-size screen and 455 at half size.
    Vector2 topLeft = c->CanvasToScreen({b.x, b.y + b.height});
    EXPECT_NEAR(topLeft.x, b.x * s, 1e-2f);
    EXPECT_NEAR(topLeft.y, (1920 - b.y - b.height) * s, 1e-2f);
    // Clears the canvas away before the next size; c and rt must not be used after this.
    World::Get().Reset();
  }
}

// sizeDelta is added to the span between the anchors, and the pivot is the point that
// anchoredPosition places. "Stretched with insets" gives 1080 - 40 = 1040 by 1920 - 100 = 1820
// around the centre, hence the corner at (20, 50). "Bottom-right" has its centre at (1080 - 60,
// 60), hence (970, 10).
INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchoredRects,
    ::testing::Values(
        AnchorCase{"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {440, 910, 200, 100}},
        AnchorCase{"top-left corner", {0, 1}, {0, 1}, {0, 1}, {300, 120}, {20, -40}, {20, 1760, 300, 120}},
        AnchorCase{
            "bottom-right, centred pivot", {1, 0}, {1, 0}, {0.5f, 0.5f}, {100, 100}, {-60, 60}, {970, 10, 100, 100}},
        AnchorCase{"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -100}, {0, 0}, {20, 50, 1040, 1820}},
        AnchorCase{"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {0, 0}, {0, 1720, 1080, 200}}));

TEST_F(RectLayout, ChildrenFollowParentScaleAndRotation) {
  Canvas* c = MakeCanvas();
  RectTransform* parent = MakeRect(c, "P", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400});
  parent->transform()->set_localScale({0.5f, 0.5f, 1});
  RectTransform* child = MakeRect(parent, "C", {1, 1}, {1, 1}, {100, 100});  // centred on the parent's top-right
  // The parent's corner is 200 units from its centre, or 100 at half scale, and the child's 100
  // units shrink to 50.
  ExpectRect(child->canvasBounds(), 540 + 100 - 25, 960 + 100 - 25, 50, 50);

  // Scale goes back to 1 first, so the corner is a full 200 units out and only the turn shows:
  // (200, 200) becomes (-200, 200).
  parent->transform()->set_localScale({1, 1, 1});
  parent->transform()->set_localEulerAngles({0, 0, 90});  // counter-clockwise: top-right goes to top-left
  Rect b = child->canvasBounds();
  EXPECT_NEAR(b.center().x, 540 - 200, 1e-2f);
  EXPECT_NEAR(b.center().y, 960 + 200, 1e-2f);
}

TEST_F(RectLayout, DocumentsSetRectsByName) {
  std::vector<std::string> errors;
  auto t = Template::Parse(R"({"name": "Root", "components": [{"type": "Canvas", "sortingOrder": 3}],
    "children": [{"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
      "pivot": [0.5, 1], "sizeDelta": [0, 150], "anchoredPosition": [0, -10]}]}]})",
                           "Prefabs/UI/Test.json", &errors);
  ASSERT_TRUE(t) << (errors.empty() ? "" : errors[0]);
  GameObject* root = t->Instantiate();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder, 3);
  auto* bar = root->transform()->Find("Bar")->gameObject()->GetComponent<RectTransform>();
  // The top edge hangs 10 below 1920 and the bar is 150 high, so its bottom is at 1760.
  ExpectRect(bar->canvasBounds(), 0, 1920 - 160, 1080, 150);
}

TEST_F(RectLayout, ScreenPointsMapIntoElements) {
  Screen::SetDeviceSize(540, 960);
  Canvas* c = MakeCanvas();
  RectTransform* rt = MakeRect(c, "E", {0, 0}, {0, 0}, {200, 100}, {100, 50});  // canvas 0..200 x 0..100
  Vector2 local;
  // One screen pixel is two canvas units here. The result is measured from the rect's pivot, which
  // is its centre, not from its corner.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {50, 960 - 25}, local));
  EXPECT_NEAR(local.x, 0, 1e-3f);  // screen (50, 935) = canvas (100, 50) = the centre
  EXPECT_NEAR(local.y, 0, 1e-3f);
  // The right edge at canvas 200 is pixel 100, so the two points lie one pixel either side of it.
  // Their y of 955 is canvas 10, well inside the height.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {99, 955}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {101, 955}));
}

TEST_F(RectLayout, WorldPositionsLandOnTheCanvas) {
  Screen::SetDeviceSize(540, 960);
  Canvas* c = MakeCanvas();
  // A stand-in camera: world x, y in metres to screen pixels, z = depth.
  auto worldToScreen = [](Vector3 p) { return Vector3{270 + p.x * 100, 480 - p.y * 100, p.z}; };
  bool inFront = false;
  // The point lands on pixel (370, 280), which is canvas (740, 1920 - 560) = (740, 1360).
  Vector2 pos = RectTransformUtility::WorldToCanvasPosition(worldToScreen, {1, 2, 5}, *c, &inFront);
  EXPECT_TRUE(inFront);
  EXPECT_NEAR(pos.x, (270 + 100) * 2.0f, 1e-3f);
  EXPECT_NEAR(pos.y, 1920 - (480 - 200) * 2.0f, 1e-3f);
  // Negative depth means behind the camera; the flag reports it, and the returned position is not
  // used.
  RectTransformUtility::WorldToCanvasPosition(worldToScreen, {0, 0, -1}, *c, &inFront);
  EXPECT_FALSE(inFront);

  // Put into a marker anchored at the canvas's bottom-left, its centre lands there.
  RectTransform* marker = MakeRect(c, "M", {0, 0}, {0, 0}, {10, 10});
  marker->anchoredPosition = RectTransformUtility::CanvasToParentLocal(marker, pos);
  EXPECT_NEAR(marker->canvasBounds().center().x, pos.x, 1e-3f);
  EXPECT_NEAR(marker->canvasBounds().center().y, pos.y, 1e-3f);
}

TEST_F(RectLayout, VerticalGroupStacksActiveChildrenWithSpacingAndPadding) {
  Canvas* c = MakeCanvas();
  RectTransform* list = MakeRect(c, "List", {0, 1}, {0, 1}, {500, 1000}, {0, 0}, {0, 1});
  auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->padding = {10, 10, 20, 0};
  group->spacing = 5;
  // Widens the rows from 100 to the list's 500 less 10 of padding on each side. Heights are not
  // controlled and stay 50, 60 and 70.
  group->childControlWidth = true;
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(MakeRect(list, "Row", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50 + 10.0f * i}));
  rows[1]->gameObject()->SetActive(false);
  group->Rebuild();
  ExpectRect(rows[0]->canvasBounds(), 10, 1920 - 20 - 50, 480, 50);
  // The hidden row takes neither its height nor a gap: the third row starts 20 + 50 + 5 = 75 below
  // the top and is 70 high.
  ExpectRect(rows[2]->canvasBounds(), 10, 1920 - 20 - 50 - 5 - 70, 480, 70);
}

TEST_F(RectLayout, GridFillsRowsFromTheTopLeft) {
  Canvas* c = MakeCanvas();
  RectTransform* grid = MakeRect(c, "Grid", {0, 0}, {0, 0}, {330, 1000}, {0, 0}, {0, 0});
  auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 80};
  g->spacing = {10, 20};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(MakeRect(grid, "Cell", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}));
  // Three cells and two gaps need 320, while a fourth column would need 430.
  g->Rebuild();  // 3 columns fit in 330
  ExpectRect(cells[0]->canvasBounds(), 0, 1000 - 80, 100, 80);
  ExpectRect(cells[2]->canvasBounds(), 220, 1000 - 80, 100, 80);
  ExpectRect(cells[3]->canvasBounds(), 0, 1000 - 80 - 20 - 80, 100, 80);

  g->constraint = GridConstraint::FixedColumnCount;
  g->constraintCount = 2;
  g->Rebuild();
  // With two columns the third cell opens the second row, although a third column would still fit.
  ExpectRect(cells[2]->canvasBounds(), 0, 1000 - 180, 100, 80);
}

TEST_F(RectLayout, FittedListContentGrowsWithClonedEntries) {
  Canvas* c = MakeCanvas();
  // The pivot sits on the top edge, so when the height changes that edge stays put and the bottom
  // moves down.
  RectTransform* content = MakeRect(c, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
  auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->spacing = 10;
  group->padding = {0, 0, 5, 5};
  content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  RectTransform* last = nullptr;
  for (int i = 0; i < 4; ++i) last = MakeRect(content, "Entry", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 100});
  std::vector<CanvasPass> passes;
  // No Rebuild is called in this test; collecting the canvases has to bring the layout and the
  // fitted height up to date.
  CollectCanvases(passes);  // what every frame's draw and every tap do first
  EXPECT_NEAR(content->rect().height, 5 + 4 * 100 + 3 * 10 + 5, 1e-3f);
  EXPECT_NEAR(content->canvasBounds().y, 1920 - 440, 1e-3f);  // grows downwards from the top
  // Three entries of 100, each with a gap of 10, lie above the last one. Its bottom is at 1485,
  // the 5 units of padding above the content's own bottom at 1480.
  EXPECT_NEAR(last->canvasBounds().y, 1920 - 5 - 3 * 110 - 100, 1e-3f);
}

}  // namespace
}  // namespace engine::ui::testing
