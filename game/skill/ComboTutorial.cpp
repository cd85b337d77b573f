/*
 * Plays the combo story inside a pause of the game. If the story can't be created, the flag stays
 * unset, so a later call tries again.
 */
#include "game/skill/ComboTutorial.h"

#include "game/data/SaveDataManager.h"
#include "game/frame/GameDefine.h"
#include "game/frame/UpdateManager.h"
#include "game/ui/home/Story.h"
#include "game/ui/kit/CommonUI.h"

namespace pomra {

void ComboTutorial::PlayIfFirst() {
  if (SaveDataManager::Data().User.TutorialCombo) return;
  Story* story = Story::Create(GameDefine::TUTORIAL_COMBO, CommonUI::Instance()->StoryRoot(), false, false);
  if (!story) return;
  // Only after the null check, since the resume comes from the story's end.
  UpdateManager::Instance()->PoseAll();
  story->StartStory([] {
    if (UpdateManager::HasInstance()) UpdateManager::Instance()->ResumeAll();
    SaveDataManager::Data().User.TutorialCombo = true;
  });
}

}  // namespace pomra
