#pragma once
// Several rigid meshes put into one, each through its own transform, so that
// things which never move relative to each other draw in one call. Streams a
// part lacks are filled with what drawing assumes when a mesh has none
// (white colour, zero texture coordinates), a mirrored part keeps its front
// faces by reversing its triangles' winding, and vertices no triangle uses
// are dropped.

#include <span>
#include <string>

#include "engine/core/Math.h"
#include "engine/model/ModelData.h"

namespace engine {

struct MeshPart {
  const MeshData* mesh = nullptr;  // rigid: no joints, no blend shapes
  Matrix4x4 transform;             // the part's space to the merged mesh's
};

MeshData MergeMeshes(std::span<const MeshPart> parts, std::string name);

}  // namespace engine
