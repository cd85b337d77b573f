#pragma once
// What a skinned mesh renderer reads to drive its morph targets: the Animator on one of its
// parent objects implements it. The renderer glue looks the source up
// (GetComponentInParent<BlendShapeSource>(), or BlendShapeWeightAbove below) and each
// frame, after animation, either asks by name or walks the list. Wiring it into
// SkinnedMeshRenderer at start-up:
//
//   SkinnedMeshRenderer::SetBlendShapeSource([](const SkinnedMeshRenderer& r, std::string_view shape) {
//     return BlendShapeWeightAbove(r.gameObject(), shape);
//   });
//
// Weights are 0..1, the renderer's morph weight scale. A shape no clip drives is absent
// (GetBlendShapeWeight gives nullopt): leave the mesh's own weight for it alone.

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

struct BlendShapeWeight {
  std::string_view name;  // the blend shape's name in the model, e.g. "EYE_blk"
  float weight = 0;       // 0..1
};

class BlendShapeSource {
 public:
  virtual ~BlendShapeSource() = default;
  virtual std::optional<float> GetBlendShapeWeight(std::string_view shape) const = 0;
  // Every driven shape after this frame's animation step; stays valid until the next one.
  virtual const std::vector<BlendShapeWeight>& blendShapeWeights() const = 0;
};

// The weight the nearest BlendShapeSource on `go` or its parents gives `shape`; nullopt
// when there is none or it does not drive that shape.
std::optional<float> BlendShapeWeightAbove(const GameObject* go, std::string_view shape);

}  // namespace engine
