#include "game/skill/ComboTutorial.h"

namespace pomra {

void ComboTutorial::PlayIfFirst() {}

}  // namespace pomra
