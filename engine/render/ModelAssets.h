#pragma once
// Models as the components use them: the CPU data by resource path and the
// shared materials every renderer of that model starts from. Works headless.

#include <memory>
#include <string>
#include <vector>

#include "engine/model/ModelData.h"
#include "engine/render/MaterialInstance.h"
#include "engine/render/RenderHandles.h"

namespace engine {

struct ModelAsset {
  std::string path;  // resource path, e.g. "Models/Player/Body/body0000"
  std::shared_ptr<const ModelData> data;
  std::vector<std::shared_ptr<Material>> materials;  // ModelData::materials order
  std::shared_ptr<Material> fallbackMaterial;        // for meshes without one
  std::shared_ptr<Material> MaterialOf(int meshIndex) const;

  // The render system's GPU copies of the meshes, made when first drawn and
  // kept here so a draw reaches its mesh without a look-up by path; they
  // belong to the renderer of `gpuEpoch` only.
  mutable std::vector<MeshHandle> gpuMeshes;
  mutable uint64_t gpuEpoch = 0;
};

class ModelAssets {
 public:
  // Null when the model cannot be found or read (the loader logs why).
  static std::shared_ptr<const ModelAsset> Get(const std::string& path);
  // Built-in meshes for documents: "Quad" (1 x 1 in the xy plane, facing -z) and "Cube" (1 x 1 x 1).
  static std::shared_ptr<const ModelAsset> Primitive(const std::string& name);
  static void Clear();
};

}  // namespace engine
