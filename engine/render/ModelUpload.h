#pragma once
// Puts a loaded model on the GPU: one mesh handle per ModelData mesh and one
// material per ModelData material, textures loaded from the asset root.

#include <string>
#include <vector>

#include "engine/model/ModelData.h"
#include "engine/render/RenderHandles.h"

namespace engine {

class Renderer;

struct GpuModel {
  std::vector<MeshHandle> meshes;         // same order as ModelData::meshes; empty handle = mesh rejected
  std::vector<MaterialHandle> materials;  // same order as ModelData::materials
  std::vector<TextureHandle> textures;    // every texture this upload created
  MaterialHandle fallbackMaterial;        // for meshes whose material index is -1
  std::vector<std::string> errors;        // one line per rejected mesh or missing texture
  // The material a mesh should be drawn with.
  MaterialHandle MaterialOf(const ModelData& model, size_t meshIndex) const;
};

// Problems are reported in `errors` (naming the model, the mesh or material and
// the path) and the rest is still uploaded: a missing texture draws untextured.
GpuModel UploadModel(Renderer& renderer, const ModelData& model, const std::string& assetRoot);
void DestroyModel(Renderer& renderer, GpuModel& model);

}  // namespace engine
