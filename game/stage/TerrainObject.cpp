/*
 * Ties the terrain root's four fields to the archive keys under which they are serialized.
 */
#include "game/stage/TerrainObject.h"

#include "game/stage/GoalObject.h"

namespace pomra {

void TerrainObject::Serialize(engine::Archive& ar) {
  ar("_goal", _goal)("_floorForBake", _floorForBake)("_runtimeTemplates", _runtimeTemplates)("_bakeLight",
                                                                                            _bakeLight);
}

}  // namespace pomra
