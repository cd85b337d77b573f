/*
 * Hooks glTF reading into the resource system: LoadGltf parses the file, and its model becomes a
 * shared ModelData, or null once the error is logged.
 */
#include "engine/model/ModelResources.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/model/Gltf.h"

namespace engine {

void RegisterModelLoader() {
  Resources::RegisterLoader<ModelData>({".glb", ".gltf"},
                                       [](const std::string& file, const std::string&) -> std::shared_ptr<ModelData> {
                                         ModelLoadResult r = LoadGltf(file);
                                         if (!r.ok()) {
                                           Log::Error(r.error);
                                           return nullptr;
                                         }
                                         // Moving is fine because r is a local that ends here, so
                                         // its mesh arrays need no copy.
                                         return std::make_shared<ModelData>(std::move(r.model));
                                       });
}

}  // namespace engine
