/*
 * Creates textures, materials and meshes through the renderer and records their handles in model
 * order, so a ModelData index also works on the handle lists. A failed texture or mesh adds an
 * error line and the rest goes on. GpuModel frees nothing by itself: its holder must pass it to
 * DestroyModel() with the same renderer.
 */
#include "engine/render/ModelUpload.h"

#include <map>

#include "engine/render/Renderer.h"

namespace engine {

MaterialHandle GpuModel::MaterialOf(const ModelData& model, size_t meshIndex) const {
  if (meshIndex >= model.meshes.size()) return fallbackMaterial;
  const int m = model.meshes[meshIndex].material;
  return m >= 0 && static_cast<size_t>(m) < materials.size() ? materials[m] : fallbackMaterial;
}

GpuModel UploadModel(Renderer& renderer, const ModelData& model, const std::string& assetRoot) {
  GpuModel out;
  const std::string where = "model '" + model.name + "': ";
  std::map<std::string, TextureHandle> loaded;  // materials often share one atlas
  for (size_t i = 0; i < model.materials.size(); ++i) {
    const MaterialData& m = model.materials[i];
    TextureHandle tex;
    if (!m.texture.empty()) {
      auto it = loaded.find(m.texture);
      if (it != loaded.end()) {
        tex = it->second;
      } else {
        std::string error;
        const std::string path = assetRoot.empty() ? m.texture : assetRoot + "/" + m.texture;
        tex = renderer.LoadTexture(path, {}, &error);
        if (tex.valid())
          out.textures.push_back(tex);
        else
          out.errors.push_back(where + "materials[" + std::to_string(i) + "] '" + m.name + "'.texture: " + error);
        // Failures are remembered as well, so a missing texture shared by five materials is tried
        // and reported once, under the first of them.
        loaded[m.texture] = tex;
      }
    }
    out.materials.push_back(renderer.CreateMaterial(m, tex));
  }
  // Made even when every mesh has a material, because DestroyModel() destroys it without asking.
  out.fallbackMaterial = renderer.CreateMaterial(MaterialData{});
  for (size_t i = 0; i < model.meshes.size(); ++i) {
    std::string error;
    MeshHandle h = renderer.CreateMesh(model.meshes[i], &error);
    if (!h.valid()) out.errors.push_back(where + "meshes[" + std::to_string(i) + "]: " + error);
    // Pushed even when rejected: if mesh 1 fails, mesh 2 must still be at index 2.
    out.meshes.push_back(h);
  }
  return out;
}

void DestroyModel(Renderer& renderer, GpuModel& model) {
  for (MeshHandle h : model.meshes) renderer.DestroyMesh(h);
  // Materials go before the textures they were created with.
  for (MaterialHandle h : model.materials) renderer.DestroyMaterial(h);
  for (TextureHandle h : model.textures) renderer.DestroyTexture(h);
  renderer.DestroyMaterial(model.fallbackMaterial);
  // Leaves no stale handles behind in the caller's struct.
  model = {};
}

}  // namespace engine
