/*
 * Registers the home screen's component classes with the engine, one call per class. The story
 * view's classes are not in this list; RegisterStoryComponents adds them separately.
 */
#include "game/ui/home/HomeComponents.h"

#include "engine/core/ComponentTypes.h"
#include "game/ui/home/AreaOpeningDialog.h"
#include "game/ui/home/ChapterListButton.h"
#include "game/ui/home/ChapterListUI.h"
#include "game/ui/home/ChapterSelect.h"
#include "game/ui/home/Credit.h"
#include "game/ui/home/HomeUI.h"
#include "game/ui/home/SettingsUI.h"
#include "game/ui/home/TalentPage.h"
#include "game/ui/home/TalentPanel.h"
#include "game/ui/home/TalentPanelChip.h"

namespace pomra {

// A type named by a home document needs its own line here, since each call covers just the class
// given to it.
void RegisterHomeComponents() {
  using engine::ComponentTypes;
  ComponentTypes::Register<HomeUI>();
  ComponentTypes::Register<ChapterSelect>();
  ComponentTypes::Register<ChapterListUI>();
  ComponentTypes::Register<ChapterListButton>();
  ComponentTypes::Register<AreaOpeningDialog>();
  ComponentTypes::Register<TalentPage>();
  ComponentTypes::Register<TalentPanel>();
  ComponentTypes::Register<TalentPanelChip>();
  ComponentTypes::Register<SettingsUI>();
  ComponentTypes::Register<Credit>();
}

}  // namespace pomra
