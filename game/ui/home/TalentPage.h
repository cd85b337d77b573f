#pragma once
// The talent tab's panel: the first showings play the talent tutorial until
// one of them has been seen to the end.

#include "engine/ui/UiBehaviour.h"
#include "game/ui/kit/ITabGroupPanel.h"

namespace pomra {

class TalentPage : public engine::ui::UiBehaviour, public ITabGroupPanel {
  ENGINE_COMPONENT(TalentPage)
 public:
  void OnTabShow() override;
  void OnTabHide() override {}
};

}  // namespace pomra
