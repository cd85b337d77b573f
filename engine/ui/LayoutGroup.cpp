/*
 * Lays out an element's active children and can size the element to fit them. Each SetLayout
 * gathers the children, measures the whole run or grid to align it, then hands every child to
 * Place, working in distances right of and below the parent's top-left corner. The preferred-size
 * methods do the same sums without moving anything, and ContentSizeFitter turns their result into
 * the element's own size.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// Inactive children and those without a RectTransform are skipped, so they leave no gap. The
// vector is cleared first, so a caller may reuse one.
void LayoutGroup::Children(std::vector<RectTransform*>& out) const {
  out.clear();
  for (Transform* t : transform()->children())
    if (t->gameObject()->activeSelf())
      if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) out.push_back(rt);
}

void LayoutGroup::Place(RectTransform* c, float x, float y, float w, float h) {
  // Equal anchors span nothing of the parent, which makes sizeDelta the full size.
  c->anchorMin = c->anchorMax = {0, 1};
  c->sizeDelta = {w, h};
  // Turns y-down distances into y-up anchoring at the pivot. With pivot (0.5, 0.5), x 10, y 20 and
  // size 100 by 40 this gives (60, -40).
  c->anchoredPosition = {x + c->pivot.x * w, -(y + (1.0f - c->pivot.y) * h)};
}

void HorizontalOrVerticalLayoutGroup::Arrange(bool vertical) {
  std::vector<RectTransform*> kids;
  Children(kids);
  Rect r = RectOf(gameObject());
  float innerW = r.width - padding.left - padding.right, innerH = r.height - padding.top - padding.bottom;
  std::vector<Vector2> sizes;
  float total = 0;
  for (RectTransform* k : kids) {
    // The size comes from the current rect. A child with stretched anchors therefore keeps the
    // size it had when first placed, as Place collapses its anchors.
    Vector2 s = k->rect().size();
    // Only the size across the run can be controlled: the width in a column, the height in a row.
    if (vertical && childControlWidth) s.x = innerW;
    if (!vertical && childControlHeight) s.y = innerH;
    sizes.push_back(s);
    total += vertical ? s.y : s.x;
  }
  // The check also keeps the unsigned size() - 1 from wrapping round when there are no children.
  if (!kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
  Vector2 a = AnchorFraction(childAlignment);
  // Along the main axis the whole run is aligned; across it each entry is.
  float along = vertical ? padding.top + (innerH - total) * (1.0f - a.y) : padding.left + (innerW - total) * a.x;
  for (size_t i = 0; i < kids.size(); ++i) {
    Vector2 s = sizes[i];
    if (vertical) {
      Place(kids[i], padding.left + (innerW - s.x) * a.x, along, s.x, s.y);
      along += s.y + spacing;
    } else {
      Place(kids[i], along, padding.top + (innerH - s.y) * (1.0f - a.y), s.x, s.y);
      along += s.x + spacing;
    }
  }
}

// Adds up sizes along the run and takes the largest across it. A column of 100 by 30 and 80 by 50
// with spacing 10 needs 100 by 90 before padding.
Vector2 HorizontalOrVerticalLayoutGroup::Preferred(bool vertical) const {
  std::vector<RectTransform*> kids;
  Children(kids);
  float along = 0, across = 0;
  for (RectTransform* k : kids) {
    Vector2 s = k->rect().size();
    along += vertical ? s.y : s.x;
    across = std::max(across, vertical ? s.x : s.y);
  }
  if (!kids.empty()) along += spacing * static_cast<float>(kids.size() - 1);
  Vector2 size = vertical ? Vector2{across, along} : Vector2{along, across};
  return {size.x + padding.left + padding.right, size.y + padding.top + padding.bottom};
}

// The result is at least 1, so callers can divide by it.
int GridLayoutGroup::Columns(int n, float innerW) const {
  int cols = 1;
  if (constraint == GridConstraint::FixedColumnCount) {
    cols = std::max(1, constraintCount);
  } else if (constraint == GridConstraint::FixedRowCount) {
    int rows = std::max(1, constraintCount);
    // Rounds up: 5 children in at most 4 rows need 2 columns, which then fill only 3 rows.
    cols = (n + rows - 1) / rows;
  } else {
    float step = cellSize.x + spacing.x;
    // The last column needs no gap after it, hence the added spacing. Cells of 100 with gaps of 10
    // in a width of 320 give 330 / 110 = 3 columns.
    cols = step > 0 ? std::max(1, static_cast<int>(std::floor((innerW + spacing.x) / step))) : 1;
  }
  return std::max(1, std::min(cols, n));
}

Vector2 GridLayoutGroup::PreferredSize() const {
  std::vector<RectTransform*> kids;
  Children(kids);
  int n = static_cast<int>(kids.size());
  if (n == 0) return {padding.left + padding.right, padding.top + padding.bottom};
  Rect r = RectOf(gameObject());
  // With the flexible constraint the column count, and so the preferred size, depends on the
  // element's present width.
  int cols = Columns(n, r.width - padding.left - padding.right);
  int rows = (n + cols - 1) / cols;
  return {cols * cellSize.x + (cols - 1) * spacing.x + padding.left + padding.right,
          rows * cellSize.y + (rows - 1) * spacing.y + padding.top + padding.bottom};
}

void ContentSizeFitter::SetLayout() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Vector2 want;
  bool known = false;
  std::vector<LayoutGroup*> groups;
  gameObject()->GetComponents(groups);
  // The first enabled group decides; text is asked only when there is none. With neither, the size
  // is left alone.
  for (LayoutGroup* g : groups)
    if (g->enabled()) {
      want = g->PreferredSize();
      known = true;
      break;
    }
  if (!known)
    if (auto* t = gameObject()->GetComponent<Text>()) {
      want = {t->preferredWidth(), 0};
      known = true;
      if (verticalFit == FitMode::PreferredSize) want.y = t->preferredHeight();
    }
  if (!known) return;
  if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(0, want.x);
  if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(1, want.y);
}

void GridLayoutGroup::SetLayout() {
  std::vector<RectTransform*> kids;
  Children(kids);
  if (kids.empty()) return;
  Rect r = RectOf(gameObject());
  float innerW = r.width - padding.left - padding.right, innerH = r.height - padding.top - padding.bottom;
  int n = static_cast<int>(kids.size());
  int cols = Columns(n, innerW);
  int rows = (n + cols - 1) / cols;
  float gridW = cols * cellSize.x + (cols - 1) * spacing.x, gridH = rows * cellSize.y + (rows - 1) * spacing.y;
  Vector2 a = AnchorFraction(childAlignment);
  // Aligns the grid as one block, so a partly filled last row still starts at the left column.
  float x0 = padding.left + (innerW - gridW) * a.x, y0 = padding.top + (innerH - gridH) * (1.0f - a.y);
  for (int i = 0; i < n; ++i) {
    int cx = i % cols, cy = i / cols;
    Place(kids[i], x0 + cx * (cellSize.x + spacing.x), y0 + cy * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
  }
}

}  // namespace engine::ui
