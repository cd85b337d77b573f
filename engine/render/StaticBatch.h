#pragma once
// Put on the root of geometry that never moves (a floor's tiles and walls,
// the scenery around it): when it starts, the rigid opaque meshes below it
// are merged into one mesh per material and per cell of `cellSize` world
// units, drawn by renderers it adds to its own object, and the renderers
// they came from are switched off. A floor then draws in a handful of calls
// instead of one per tile, and cells off screen are still culled.
//
//   {"name": "Tiles", "components": [{"type": "StaticBatch"}], "children": [...]}
//
// Merged are enabled MeshRenderers (not skinned ones) whose mesh has no blend
// shapes and whose material is opaque, has no render texture and has not
// been given a renderer's own copy; meshes with materials that look alike
// (the same settings and texture) share a batch. Anything else keeps its own
// renderer. Moving, hiding or recolouring a merged piece afterwards has no
// effect: what is below the root is taken as static from then on. No object
// is made or removed, so a run's state is the same with or without drawing.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

struct ModelAsset;

class StaticBatch : public Behaviour {
  ENGINE_COMPONENT(StaticBatch)
 public:
  void Serialize(Archive& ar) override { ar("cellSize", cellSize); }
  void Start() override { Combine(); }
  void OnDestroy() override;

  // Merges what is below now; later calls do nothing.
  void Combine();
  // Renderers made by the merge, and how many renderers went into them.
  int batchCount() const { return static_cast<int>(_batches.size()); }
  int mergedCount() const { return _merged; }

  float cellSize = 8.0f;  // world units: small enough to cull, large enough for few draws

 private:
  bool _combined = false;
  int _merged = 0;
  std::vector<std::shared_ptr<const ModelAsset>> _batches;
};

}  // namespace engine
