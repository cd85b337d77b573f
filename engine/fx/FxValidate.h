#pragma once
// Range checks for effect definitions read from data. The JSON reader already
// rejects wrong types; these catch values of the right type that make no sense.
// Each message reads "<path>: <problem>", e.g. "emission.bursts[1].maxCount: below minCount";
// the loader prefixes the file name.

#include <string>
#include <vector>

#include "engine/fx/LineRenderer.h"
#include "engine/fx/ParticleSystemDef.h"
#include "engine/fx/TrailRenderer.h"

namespace engine {

std::vector<std::string> Validate(const ParticleSystemDef& def);
std::vector<std::string> Validate(const LineRendererDef& def);
std::vector<std::string> Validate(const TrailRendererDef& def);

}  // namespace engine
