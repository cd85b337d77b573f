/*
 * Gathers the renderers below an object, keeps those that would look the same merged, and groups
 * them by material look and grid cell. Each group of two or more becomes one mesh in the object's
 * own space, drawn by a new renderer on that object, and its sources are disabled. This happens
 * once; the resulting assets stay in _batches so that OnDestroy can release their meshes from the
 * render system.
 */
#include "engine/render/StaticBatch.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshMerge.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {

bool SameLook(const Material& a, const Material& b) {
  return a.def() == b.def() && a.texturePath() == b.texturePath();
}

// Only what draws the same merged as alone: rigid, opaque (blended pieces are
// sorted one by one against effects), and not a material someone animates.
bool Mergeable(MeshRenderer* r, int layer) {
  // The merged renderer sits on the root object, so only pieces on that object's layer can join.
  if (dynamic_cast<SkinnedMeshRenderer*>(r) || !r->isActiveAndEnabled() || r->gameObject()->layer() != layer)
    return false;
  const MeshData* mesh = r->meshData();
  const Material* mat = r->drawMaterial();
  if (!mesh || !mat || mesh->skinned() || !mesh->morphTargets.empty()) return false;
  // A draw material other than the shared one belongs to this renderer alone, and a draw with the
  // shared material would lose it.
  if (mat != r->sharedMaterial().get() || mat->renderTexture()) return false;
  const MaterialDef& d = mat->def();
  return d.blend == BlendMode::Opaque && d.baseColor.a >= 1.0f && d.renderQueue < RenderQueues::FirstTransparent;
}

struct Group {
  std::shared_ptr<Material> material;
  int cx = 0, cy = 0, cz = 0;
  std::vector<MeshPart> parts;
  std::vector<MeshRenderer*> sources;
};

Matrix4x4 FromGlm(const glm::mat4& g) {
  Matrix4x4 m;
  std::memcpy(m.m, glm::value_ptr(g), sizeof m.m);  // both column-major
  return m;
}

}  // namespace

void StaticBatch::Combine() {
  if (_combined || !gameObject()) return;
  // Set before any work, so a call that merges nothing still counts, while a call without a game
  // object can be repeated.
  _combined = true;
  std::vector<MeshRenderer*> renderers;
  gameObject()->GetComponentsInChildren(renderers);
  const glm::mat4 toRoot = glm::inverse(glm::make_mat4(transform()->localToWorldMatrix().m));
  const float cell = cellSize > 0 ? cellSize : 1e9f;
  const int layer = gameObject()->layer();
  std::vector<Group> groups;
  for (MeshRenderer* r : renderers) {
    if (!Mergeable(r, layer)) continue;
    const Matrix4x4 m = FromGlm(toRoot * glm::make_mat4(r->transform()->localToWorldMatrix().m));
    // Floor keeps cells the same size across zero: with a cell of 8, x = 3 gives 0 and x = -3
    // gives -1, where a plain cast would put both in 0.
    const int cx = static_cast<int>(std::floor(m.at(0, 3) / cell)), cy = static_cast<int>(std::floor(m.at(1, 3) / cell)),
              cz = static_cast<int>(std::floor(m.at(2, 3) / cell));
    const std::shared_ptr<Material> mat = r->sharedMaterial();
    Group* g = nullptr;
    for (Group& k : groups)
      if (k.cx == cx && k.cy == cy && k.cz == cz && SameLook(*k.material, *mat)) g = &k;
    // The pointer is used only until the next piece, because growing `groups` may move its
    // elements.
    if (!g) g = &groups.emplace_back(Group{mat, cx, cy, cz, {}, {}});
    g->parts.push_back({r->meshData(), m});
    g->sources.push_back(r);
  }
  for (Group& g : groups) {
    if (g.parts.size() < 2) continue;  // alone it already draws in one call
    auto data = std::make_shared<ModelData>();
    data->name = "StaticBatch/" + gameObject()->name() + "/" + std::to_string(_batches.size());
    data->meshes.push_back(MergeMeshes(g.parts, data->name));
    data->meshes.back().material = 0;
    auto asset = std::make_shared<ModelAsset>();
    asset->path = data->name;
    asset->data = std::move(data);
    asset->materials.push_back(g.material);
    asset->fallbackMaterial = g.material;
    gameObject()->AddComponent<MeshRenderer>()->SetAsset(asset, 0, g.material);
    _batches.push_back(std::move(asset));
    // Done per merged group, so the source of a group of one, skipped above, keeps drawing.
    for (MeshRenderer* r : g.sources) r->set_enabled(false);
    _merged += static_cast<int>(g.sources.size());
  }
}

void StaticBatch::OnDestroy() {
  if (RenderSystem* rs = RenderSystem::Get())
    for (const auto& asset : _batches) rs->ReleaseMeshes(*asset);
}

}  // namespace engine
