/*
 * Makes the heroine's controller types and the facial preset loader known; call it before loading
 * a scene or template that names them.
 */
#include "game/player/PlayerComponents.h"

#include "engine/core/ComponentTypes.h"
#include "game/player/FacialPreset.h"
#include "game/player/PlayerController.h"
#include "game/player/ShieldComboController.h"

namespace pomra {

void RegisterPlayerComponents() {
  engine::ComponentTypes::Register<PlayerControllerBase>();
  engine::ComponentTypes::Register<PlayerController>();
  engine::ComponentTypes::Register<ShieldComboController>();
  FacialPreset::RegisterLoader();
}

}  // namespace pomra
