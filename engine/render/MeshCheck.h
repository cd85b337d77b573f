#pragma once
// Checks a mesh before upload so a malformed model gives a message, not a crash.

#include <string>

#include "engine/model/ModelData.h"

namespace engine {

// Empty when the mesh can be drawn; otherwise names the mesh and the bad stream,
// e.g. "mesh 'body': normals has 3 entries, positions has 4".
std::string CheckMeshData(const MeshData& mesh);

}  // namespace engine
