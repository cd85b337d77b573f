#pragma once
// A flat strip through a run of points, turned toward the camera: the shared
// geometry of line and trail renderers.

#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/fx/FxVertex.h"

namespace engine {

// Same layout as the renderer's TrailPoint.
struct RibbonPoint {
  Vector3 position;  // world
  float width = 1;   // units, full width across the strip
  Color color = Color::white();
  float u = 0;  // texture coordinate along the strip
};

enum class LineTextureMode : uint8_t {
  Stretch,  // the texture spans the whole strip once
  Tile,     // the texture repeats every world unit
};

// Appends two triangles per segment, turned toward the camera; v = 0 along one
// edge and 1 along the other. Fewer than two points give nothing.
void BuildRibbon(const RibbonPoint* points, size_t n, Vector3 cameraPosition, std::vector<FxVertex>& out);

// Fills the `u` of each point from the distance along the strip.
void AssignRibbonU(std::vector<RibbonPoint>& points, LineTextureMode mode);

}  // namespace engine
