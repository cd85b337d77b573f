/*
 * Registers the table and save managers with the engine's component types, one Register call for
 * each.
 */
#include "game/data/DataComponents.h"

#include "engine/core/ComponentTypes.h"
#include "game/data/MasterDataManager.h"
#include "game/data/SaveDataManager.h"

namespace pomra {

void RegisterDataComponents() {
  engine::ComponentTypes::Register<MasterDataManager>();
  engine::ComponentTypes::Register<SaveDataManager>();
}

}  // namespace pomra
