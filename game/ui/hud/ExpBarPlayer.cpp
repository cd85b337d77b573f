#include "game/ui/hud/ExpBar.h"

namespace pomra {

void ExpBar::Initialize(PlayerController* player, bool isPauseResume) {
  // The heroine's reading arrives with her controller.
  Initialize(std::unique_ptr<IExpHolder>(), isPauseResume);
}

}  // namespace pomra
