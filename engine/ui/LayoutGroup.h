#pragma once
// Places the active children of an element in a row, a column or a grid
// (lists of cloned entries). Children are pinned to the parent's top-left
// and keep their own sizes unless the group controls them. Placement runs
// every frame before the canvas is drawn or hit, and on Rebuild().

#include <vector>

#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;  // canvas units
  void Serialize(Archive& ar) { ar("left", left)("right", right)("top", top)("bottom", bottom); }
};

class LayoutGroup : public UiBehaviour {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void Serialize(Archive& ar) override { ar("padding", padding)("childAlignment", childAlignment); }
  virtual void SetLayout() = 0;
  // The size the children need, padding included (canvas units).
  virtual Vector2 PreferredSize() const = 0;
  void Rebuild() { SetLayout(); }

 protected:
  // The active children that take part, in sibling order.
  void Children(std::vector<RectTransform*>& out) const;
  // Pins a child to the top-left and puts its rect's top-left at (x, y)
  // below and right of the parent's top-left corner.
  static void Place(RectTransform* child, float x, float y, float width, float height);
};

// A row (horizontal) or column (vertical) with `spacing` between entries.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;   // entries take the inner width (columns) / keep theirs
  bool childControlHeight = false;  // entries take the inner height (rows) / keep theirs

  void Serialize(Archive& ar) override {
    LayoutGroup::Serialize(ar);
    ar("spacing", spacing)("childControlWidth", childControlWidth)("childControlHeight", childControlHeight);
  }

 protected:
  void Arrange(bool vertical);
  Vector2 Preferred(bool vertical) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENGINE_COMPONENT(HorizontalLayoutGroup)
 public:
  void SetLayout() override { Arrange(false); }
  Vector2 PreferredSize() const override { return Preferred(false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  ENGINE_COMPONENT(VerticalLayoutGroup)
 public:
  void SetLayout() override { Arrange(true); }
  Vector2 PreferredSize() const override { return Preferred(true); }
};

enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

// Cells of one size, filled row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
  ENGINE_COMPONENT(GridLayoutGroup)
 public:
  Vector2 cellSize{100, 100};  // canvas units
  Vector2 spacing;             // canvas units
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void Serialize(Archive& ar) override {
    LayoutGroup::Serialize(ar);
    ar("cellSize", cellSize)("spacing", spacing)("constraint", constraint)("constraintCount", constraintCount);
  }
  void SetLayout() override;
  Vector2 PreferredSize() const override;

 private:
  int Columns(int count, float innerWidth) const;
};

enum class FitMode { Unconstrained = 0, PreferredSize = 2 };

// Sizes its element to what the content needs: the layout group's children
// on the same object, or else its text. Lists of cloned entries put one on
// the scroll view's content so it grows with them.
class ContentSizeFitter : public UiBehaviour {
  ENGINE_COMPONENT(ContentSizeFitter)
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void Serialize(Archive& ar) override { ar("horizontalFit", horizontalFit)("verticalFit", verticalFit); }
  void SetLayout();
};

}  // namespace engine::ui
