#pragma once
// A mesh bent by the joints of its model and shaped by blend shapes. The
// bones are the Transforms of the model's joint nodes in the same model copy
// (found by node path from the copy's root, `rootLevels` above this object;
// `rootNode` is the model node that root stands for, -1 when it holds several),
// so anything that moves those Transforms (the Animator) poses the mesh.
//
// Blend-shape weights are in percent (0..100). Each frame, before drawing,
// the weights are refreshed from the blend-shape source when one is set: the
// animation module installs a function that asks the Animator above the
// renderer for a weight by shape name (0..1, or nothing when no clip drives
// that shape). Shapes the source does not drive keep their explicit weight.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

class SkinnedMeshRenderer : public MeshRenderer {
  ENGINE_COMPONENT(SkinnedMeshRenderer)
 public:
  using BlendShapeSource = std::function<std::optional<float>(const SkinnedMeshRenderer&, std::string_view shape)>;
  static void SetBlendShapeSource(BlendShapeSource source);

  void Serialize(Archive& ar) override {
    MeshRenderer::Serialize(ar);
    ar("skin", _skin)("rootLevels", _rootLevels)("rootNode", _rootNode);
  }

  int blendShapeCount() const;
  // -1 when the mesh has no shape of that name.
  int GetBlendShapeIndex(std::string_view shapeName) const;
  std::string GetBlendShapeName(int index) const;
  void SetBlendShapeWeight(int index, float weightPercent);
  float GetBlendShapeWeight(int index) const;

  // Joint Transforms in skin order (null where a joint was not found).
  const std::vector<Transform*>& bones();
  Transform* rootBone();

  // Refreshes weights from the source and fills the draw's bone matrices
  // (model root space) and 0..1 weights. False when nothing should be drawn.
  bool PrepareDraw(Matrix4x4& model, std::vector<Matrix4x4>& boneMatrices, std::vector<float>& weights01);

 private:
  void BindBones();

  int _skin = -1;
  int _rootLevels = 1;
  int _rootNode = -1;  // model node the copy's root is, -1 = a root above the model's own
  bool _bound = false;
  std::vector<Transform*> _bones;
  std::vector<ObjectId> _boneIds;
  Transform* _root = nullptr;
  ObjectId _rootId;
  std::vector<float> _weights;  // percent
};

}  // namespace engine
