#include "game/ui/home/TalentTutorial.h"

#include "engine/core/Log.h"
#include "game/frame/GameDefine.h"
#include "game/ui/home/Story.h"
#include "game/ui/kit/CommonUI.h"

namespace pomra {

void StartTalentTutorial(std::function<void()> onFinish) {
  Story* story = Story::Create(GameDefine::TUTORIAL_TALENT, CommonUI::Instance()->StoryRoot(), false, false);
  if (!story) {
    // Left unread, so it plays on a later showing once the story can be shown.
    engine::Log::Error("talent tutorial: no story view");
    return;
  }
  story->StartStory(std::move(onFinish));
}

}  // namespace pomra
