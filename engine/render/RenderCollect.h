#pragma once
// What one frame shows, gathered from the components without touching the
// GPU: the render system submits it, and tests read it headless.

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/fx/FxMaterial.h"
#include "engine/fx/FxVertex.h"
#include "engine/fx/Ribbon.h"
#include "engine/render/RenderItems.h"

namespace engine {

class MeshRenderer;
class Camera;

struct CollectedMesh {
  MeshRenderer* renderer = nullptr;
  Matrix4x4 model;
  int layer = 0;
  size_t boneOffset = 0, boneCount = 0;      // into RenderFrame::bones
  size_t weightOffset = 0, weightCount = 0;  // into RenderFrame::weights
};

// A run of points (lines, trails) or quads (particles) drawn with one effect material.
struct CollectedRun {
  const FxMaterial* material = nullptr;
  int layer = 0;
  size_t offset = 0, count = 0;
};

struct RenderFrame {
  std::vector<CollectedMesh> meshes;
  std::vector<Matrix4x4> bones;
  std::vector<float> weights;  // 0..1
  std::vector<RibbonPoint> stripPoints;
  std::vector<CollectedRun> strips;  // lines and trails
  std::vector<FxQuad> quads;
  std::vector<CollectedRun> particles;
  std::vector<BlobShadowDef> shadows;
  bool hasDirectional = false;
  DirectionalLightDef directional;
  bool hasAmbient = false;
  Color ambient;
  std::vector<PointLightDef> pointLights;
  std::vector<Camera*> cameras;  // ascending depth, creation order among equals

  void Clear();
};

// Every active and enabled renderer, light, shadow, line, trail, particle
// system and camera, in creation order.
void CollectRenderFrame(RenderFrame& out);

}  // namespace engine
