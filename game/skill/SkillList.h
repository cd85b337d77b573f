#pragma once
// The skills taken in a run as a paged grid of icons, twelve to a page, with
// page dots; a flick to the left shows the next page, to the right the
// previous one.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiBehaviour.h"
#include "game/frame/Enums.h"

namespace pomra {

class Indicator;

class SkillList : public engine::ui::UiBehaviour,
                  public engine::ui::IPointerDownHandler,
                  public engine::ui::IPointerUpHandler {
  ENGINE_COMPONENT(SkillList)
 public:
  static constexpr int PAGE_SKILL_NUM = 12;
  static constexpr float FLICK_DISTANCE = 60;  // screen pixels sideways that make a flick

  void Serialize(engine::Archive& ar) override;

  void Create(const std::vector<SkillType>& skills);
  // dx < 0: to the left (next page); dx > 0: to the right; 0 changes nothing.
  void Flick(float dx);
  void ShowPage(int page);

  int CurrentPage() const { return _currentPage; }
  int PageCount() const { return static_cast<int>(_pages.size()); }
  int IconCount(int page) const;

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;

  std::string _page;  // page template (a grid)
  engine::Ref<engine::GameObject> _pageRoot;
  std::string _iconBase;  // SkillIcon template
  engine::Ref<engine::GameObject> _indicator;

 private:
  std::vector<engine::Ref<engine::GameObject>> _pages;
  int _currentPage = 0;
  engine::Vector2 _pressAt;
};

}  // namespace pomra
