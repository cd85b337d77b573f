/*
 * Leaves the saved flag to the tutorial's callback, so a tutorial broken off early starts again at
 * the next showing.
 */
#include "game/ui/home/TalentPage.h"

#include "game/data/SaveDataManager.h"
#include "game/frame/GameDefine.h"
#include "game/ui/home/TalentTutorial.h"

namespace pomra {

void TalentPage::OnTabShow() {
  if (SaveDataManager::Data().User.TutorialTalent) return;
  StartTalentTutorial([] { SaveDataManager::Data().User.TutorialTalent = true; });
}

}  // namespace pomra
