/*
 * Spreads a list of skills over page objects and keeps one of them active. Create() rebuilds the
 * pages from templates, and ShowPage() is the one place that switches pages, moves the dots and
 * records the current page. Pointer presses and releases become a Flick(), which picks the
 * neighbouring page.
 */
#include "game/skill/SkillList.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/frame/ResourceManager.h"
#include "game/skill/SkillIcon.h"
#include "game/ui/hud/Indicator.h"

namespace pomra {

void SkillList::Serialize(engine::Archive& ar) {
  ar.AssetPath("_page", _page);
  ar("_pageRoot", _pageRoot);
  ar.AssetPath("_iconBase", _iconBase);
  ar("_indicator", _indicator);
}

void SkillList::Create(const std::vector<SkillType>& skills) {
  // Pages of an earlier call are destroyed first, so Create() can be called again with a new list.
  for (auto& page : _pages)
    if (engine::GameObject* go = page.get()) engine::World::Get().Destroy(go);
  _pages.clear();
  auto pageTmpl = ResourceManager::Load<engine::Template>(_page);
  auto iconTmpl = ResourceManager::Load<engine::Template>(_iconBase);
  if (!pageTmpl || !iconTmpl) {
    engine::Log::Error("SkillList: no page template '" + _page + "' or icon template '" + _iconBase + "'");
    return;
  }
  engine::Transform* root = _pageRoot ? _pageRoot->transform() : transform();
  for (size_t k = 0; k < skills.size(); ++k) {
    // With 13 skills, indices 0 to 11 go to page 0 and index 12 opens page 1. An empty list makes
    // no page.
    const size_t pageNum = k / PAGE_SKILL_NUM;
    if (pageNum >= _pages.size()) {
      engine::GameObject* page = pageTmpl->Instantiate(root);
      if (!page) return;
      _pages.emplace_back(page);
    }
    if (SkillIcon* icon = iconTmpl->Instantiate<SkillIcon>(_pages.back()->transform())) icon->Set(skills[k]);
  }
  Indicator* dots = _indicator ? _indicator->GetComponent<Indicator>() : nullptr;
  if (dots) dots->Create(PageCount(), _currentPage);
  // The page last shown is kept across a rebuild if it still exists: index 3 with two pages left
  // becomes 1.
  if (_currentPage >= PageCount()) _currentPage = PageCount() > 0 ? PageCount() - 1 : 0;
  ShowPage(_currentPage);
}

int SkillList::IconCount(int page) const {
  if (page < 0 || page >= PageCount()) return 0;
  return _pages[static_cast<size_t>(page)]->transform()->childCount();
}

// Does not clamp: a page outside the range would hide every page, so Create() and Flick() limit
// the index first.
void SkillList::ShowPage(int page) {
  for (int i = 0; i < PageCount(); ++i)
    if (engine::GameObject* go = _pages[static_cast<size_t>(i)].get()) go->SetActive(i == page);
  if (Indicator* dots = _indicator ? _indicator->GetComponent<Indicator>() : nullptr) dots->SetIndex(page);
  _currentPage = page;
}

void SkillList::Flick(float dx) {
  if (dx == 0 || PageCount() == 0) return;
  // The first and last page are ends, not a loop; a flick past them shows the same page again.
  int page = _currentPage + (dx < 0 ? 1 : -1);
  if (page < 0) page = 0;
  if (page > PageCount() - 1) page = PageCount() - 1;
  ShowPage(page);
}

void SkillList::OnPointerDown(engine::ui::PointerEventData& e) { _pressAt = e.position; }

// A press at (300, 100) released at (230, 120) gives dx -70 and dy 20, which counts as a flick to
// the next page.
void SkillList::OnPointerUp(engine::ui::PointerEventData& e) {
  const float dx = e.position.x - _pressAt.x;
  const float dy = e.position.y - _pressAt.y;
  // Mostly sideways and far enough; up and down change nothing.
  if (std::abs(dx) >= FLICK_DISTANCE && std::abs(dx) > std::abs(dy)) Flick(dx);
}

}  // namespace pomra
