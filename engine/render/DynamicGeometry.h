#pragma once
// Camera-facing geometry built on the CPU for every camera: lines, trails,
// particles and blob shadows become plain triangles (three vertices each).

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderItems.h"

namespace engine {

struct BillboardView {
  Vector3 position;  // camera position
  Vector3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
  bool orthographic = false;  // faces along -forward instead of toward the position
  static BillboardView FromCamera(Vector3 position, Quaternion rotation, bool orthographic);
};

// A strip whose width lies across the segment and across the view direction.
void BuildLine(const LineDef& line, const BillboardView& view, std::vector<DynamicVertex>& out);
void BuildTrail(std::span<const TrailPoint> points, const BillboardView& view, std::vector<DynamicVertex>& out);
void BuildParticles(std::span<const ParticleQuad> quads, const BillboardView& view, std::vector<DynamicVertex>& out);
// A flat quad on the ground (y = position.y + a small lift), uv 0..1 across it.
void BuildBlobShadow(const BlobShadowDef& shadow, std::vector<DynamicVertex>& out);

}  // namespace engine
