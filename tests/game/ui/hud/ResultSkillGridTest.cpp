// The result dialog's grid of skills taken: a full page keeps every icon in
// the grid's box, clear of the page dots, on the panel behind it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"
#include "game/skill/SkillList.h"
#include "game/ui/hud/ResultDialog.h"
#include "tests/game/HudFixture.h"

namespace pomra {
namespace {

using engine::ui::Rect;
using testing::HudTest;

// Each edge gets half a unit of slack, so rounding in the layout doesn't fail the test: against an
// outer left edge of 100, an inner edge at 99.6 passes and one at 99.4 doesn't.
bool Inside(const Rect& inner, const Rect& outer) {
  constexpr float e = 0.5f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
         inner.y + inner.height <= outer.y + outer.height + e;
}

std::string Describe(const Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

// A missing node, or one without a RectTransform, yields a default Rect instead of a crash. The
// height checks on the grid and the panel below turn that into a failure.
Rect BoundsOf(engine::Transform* t) {
  auto* rt = t ? t->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
  return rt ? rt->canvasBounds() : Rect{};
}

TEST_F(HudTest, AFullPageOfTheResultsSkillsSitsInsideItsFrame) {
  ResultDialog* result = _ui->OpenDialog<ResultDialog>();
  ASSERT_NE(result, nullptr);
  // One of every family, more than a page: the first page is full.
  const std::vector<SkillType> skills = {
      SkillType::AttackBoostBig, SkillType::CriticalBig,  SkillType::StrongHeart, SkillType::PlusForward,
      SkillType::PlusSide,       SkillType::BulletFire,   SkillType::HeadShot,    SkillType::Shield,
      SkillType::Reflection,     SkillType::Invincible,   SkillType::CircleIce,   SkillType::SubAir,
      SkillType::ShieldUp,       SkillType::DefenceUp};
  // Fourteen skills are passed, so the first page fills up and the rest spill over.
  result->Initialize(1, 1, 100, 0, 3, skills);
  engine::Application::Frame();
  // The collected passes are not read. The call has to come before the first BoundsOf, which would
  // otherwise measure icons not yet placed.
  std::vector<engine::ui::CanvasPass> passes;
  engine::ui::CollectCanvases(passes);  // lays the grid out, as drawing does

  engine::Transform* dialog = result->transform();
  engine::Transform* list = result->_skillList ? result->_skillList->transform() : nullptr;
  ASSERT_NE(list, nullptr);
  auto* grid = result->_skillList->GetComponent<SkillList>();
  ASSERT_NE(grid, nullptr);
  // With a part-filled page the loop below would leave the last positions unchecked and could pass
  // wrongly.
  ASSERT_EQ(grid->IconCount(0), SkillList::PAGE_SKILL_NUM);
  const Rect pages = BoundsOf(list->FindDeep("Pages"));
  const Rect dots = BoundsOf(list->FindDeep("Dots"));
  const Rect panel = BoundsOf(dialog->FindDeep("SkillBack"));
  ASSERT_GT(pages.height, 0);
  ASSERT_GT(panel.height, 0);

  engine::Transform* page = list->FindDeep("Pages")->children().at(0);
  ASSERT_NE(page, nullptr);
  for (int i = 0; i < page->childCount(); ++i) {
    engine::Transform* icon = page->children().at(static_cast<size_t>(i));
    // Both the icon's node and its first child are measured, as the child has its own rectangle
    // and could stick out of a node that fits.
    for (engine::Transform* art : {icon, icon->children().at(0)}) {
      const Rect r = BoundsOf(art);
      SCOPED_TRACE("icon " + std::to_string(i) + " " + art->gameObject()->name() + " at " + Describe(r));
      EXPECT_TRUE(Inside(r, pages)) << "grid " << Describe(pages);
      EXPECT_TRUE(Inside(r, panel)) << "panel " << Describe(panel);
      // Rectangles that only touch don't count as overlapping: a width or height of zero or less
      // on one axis is enough to keep them apart.
      const Rect overlap = Rect::Intersect(r, dots);
      EXPECT_TRUE(overlap.width <= 0 || overlap.height <= 0) << "dots " << Describe(dots);
    }
  }
}

}  // namespace
}  // namespace pomra
