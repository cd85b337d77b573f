#pragma once
// glTF 2.0 reading and writing of ModelData (see ModelData.h for the axis and
// winding conversion). Textures are referenced by URI only; image files are
// neither decoded nor embedded, the renderer loads them by path.

#include <string>
#include <vector>

#include "engine/model/ModelData.h"

namespace engine {

struct ModelLoadResult {
  ModelData model;
  std::string error;  // empty on success; otherwise names the file and the broken field
  bool ok() const { return error.empty(); }
};

// Reads a .glb or .gltf file (chosen by content, not by extension).
ModelLoadResult LoadGltf(const std::string& path);
// Same from bytes already in memory; `sourceName` is used in error messages.
ModelLoadResult LoadGltfFromMemory(const std::vector<unsigned char>& bytes, const std::string& sourceName);

// Writes `model` to `path`: binary .glb, or .gltf with an embedded base64
// buffer when the path ends in ".gltf". Missing folders are created. Returns
// an empty string on success, otherwise the error.
std::string SaveGltf(const ModelData& model, const std::string& path);

}  // namespace engine
