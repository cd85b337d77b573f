/*
 * Finds the joint Transforms of a skinned model once, then turns their current pose into bone
 * matrices and the blend-shape percentages into 0..1 weights for each draw. PrepareDraw is where
 * these meet: it refreshes the weights from the shared source, fetches the root and the joints,
 * which are bound on first use, and writes the results to its arguments. Joints are kept as raw
 * pointers beside their ids, and the ids are resolved again before the pointers are handed out.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderItems.h"

namespace engine {

// From Projection.h, whose free function Transform() would hide the class here.
Matrix4x4 Inverse(const Matrix4x4& m);

namespace {
// One source serves all renderers; being a function-local static, it exists by the first call,
// even one made during static initialisation.
SkinnedMeshRenderer::BlendShapeSource& Source() {
  static SkinnedMeshRenderer::BlendShapeSource s;
  return s;
}

// Node path below `top` (the node the copy's root stands for, -1 = above the
// model's roots), e.g. "Hips/Spine/Chest"; empty for `top` itself.
std::string NodePath(const ModelData& m, int node, int top) {
  std::string path;
  for (int n = node; n >= 0 && n != top; n = m.nodes[n].parent)
    path = m.nodes[n].name + (path.empty() ? "" : "/") + path;
  return path;
}
}  // namespace

void SkinnedMeshRenderer::SetBlendShapeSource(BlendShapeSource source) { Source() = std::move(source); }

int SkinnedMeshRenderer::blendShapeCount() const {
  const MeshData* m = meshData();
  return m ? static_cast<int>(m->morphTargets.size()) : 0;
}

int SkinnedMeshRenderer::GetBlendShapeIndex(std::string_view shapeName) const {
  const MeshData* m = meshData();
  if (!m) return -1;
  for (size_t i = 0; i < m->morphTargets.size(); ++i)
    if (m->morphTargets[i].name == shapeName) return static_cast<int>(i);
  return -1;
}

std::string SkinnedMeshRenderer::GetBlendShapeName(int index) const {
  const MeshData* m = meshData();
  if (!m || index < 0 || index >= static_cast<int>(m->morphTargets.size())) return {};
  return m->morphTargets[index].name;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weightPercent) {
  if (index < 0 || index >= blendShapeCount()) return;
  // The list starts empty and grows here, so a shape not yet set reads as 0. A weight of 150 is
  // stored as given and clamped only in PrepareDraw.
  if (_weights.size() < static_cast<size_t>(blendShapeCount())) _weights.resize(blendShapeCount(), 0.0f);
  _weights[index] = weightPercent;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  return index >= 0 && index < static_cast<int>(_weights.size()) ? _weights[index] : 0.0f;
}

void SkinnedMeshRenderer::BindBones() {
  // Set before the checks below, so a missing asset or skin leaves an empty list that later calls
  // do not try to fill again.
  _bound = true;
  _bones.clear();
  _boneIds.clear();
  Transform* root = transform();
  for (int i = 0; i < _rootLevels && root && root->parent(); ++i) root = root->parent();
  _root = root;
  _rootId = root ? root->id() : ObjectId{};
  const ModelAsset* a = asset();
  if (!a || _skin < 0 || _skin >= static_cast<int>(a->data->skins.size())) return;
  for (int joint : a->data->skins[_skin].joints) {
    Transform* t = joint >= 0 && joint < static_cast<int>(a->data->nodes.size())
                       ? (joint == _rootNode ? root : root->Find(NodePath(*a->data, joint, _rootNode)))
                       : nullptr;
    // A joint that was not found still takes a slot, since PrepareDraw pairs bone i with inverse
    // bind matrix i.
    _bones.push_back(t);
    _boneIds.push_back(t ? t->id() : ObjectId{});
  }
}

const std::vector<Transform*>& SkinnedMeshRenderer::bones() {
  if (!_bound) BindBones();
  // A joint destroyed by game code must not be read after it is gone.
  for (size_t i = 0; i < _bones.size(); ++i)
    if (_bones[i] && !Object::Resolve(_boneIds[i])) _bones[i] = nullptr;
  return _bones;
}

Transform* SkinnedMeshRenderer::rootBone() {
  if (!_bound) BindBones();
  if (_root && !Object::Resolve(_rootId)) _root = nullptr;
  return _root;
}

bool SkinnedMeshRenderer::PrepareDraw(Matrix4x4& model, std::vector<Matrix4x4>& boneMatrices,
                                      std::vector<float>& weights01) {
  const MeshData* mesh = meshData();
  if (!mesh) return false;
  const int shapes = blendShapeCount();
  if (_weights.size() < static_cast<size_t>(shapes)) _weights.resize(shapes, 0.0f);
  if (Source())
    for (int i = 0; i < shapes; ++i)
      if (auto w = Source()(*this, mesh->morphTargets[i].name)) _weights[i] = *w * 100.0f;
  // A source value of 0.25 is stored as 25 and comes out here as 0.25; a stored 150 comes out as
  // 1.
  weights01.resize(shapes);
  for (int i = 0; i < shapes; ++i) weights01[i] = std::clamp(_weights[i] / 100.0f, 0.0f, 1.0f);

  boneMatrices.clear();
  Transform* root = rootBone();
  const ModelAsset* a = asset();
  const bool skinned = mesh->skinned() && a && _skin >= 0 && _skin < static_cast<int>(a->data->skins.size());
  // Without a usable skin or a live root the mesh is drawn rigidly at its own transform, with no
  // bone matrices.
  if (!skinned || !root) {
    model = transform()->localToWorldMatrix();
    return true;
  }
  // Bones are expressed relative to the root and the model matrix is the root's world matrix, so
  // the two multiplied give joint world times inverse bind.
  const Matrix4x4 rootWorld = root->localToWorldMatrix();
  const Matrix4x4 toRoot = Inverse(rootWorld);
  const SkinData& skin = a->data->skins[_skin];
  const auto& b = bones();
  const size_t n = std::min<size_t>(b.size(), kMaxBones);
  boneMatrices.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const Matrix4x4 joint = b[i] ? toRoot * b[i]->localToWorldMatrix() : Matrix4x4{};
    boneMatrices[i] = i < skin.inverseBindMatrices.size() ? joint * skin.inverseBindMatrices[i] : joint;
  }
  model = rootWorld;
  return true;
}

}  // namespace engine
