/*
 * Registers the two component types that Story instantiates from its templates: the story itself
 * and its page.
 */
#include "game/ui/home/StoryComponents.h"

#include "engine/core/ComponentTypes.h"
#include "game/ui/home/Story.h"
#include "game/ui/home/StoryPage.h"

namespace pomra {

void RegisterStoryComponents() {
  engine::ComponentTypes::Register<Story>();
  engine::ComponentTypes::Register<StoryPage>();
}

}  // namespace pomra
