#include "tools/modelgen/Catalogue.h"
namespace modelgen {
std::vector<GeneratedModel> BuildStageModels() { return {}; }
}
