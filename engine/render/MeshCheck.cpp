/*
 * Tests a mesh's streams in a fixed order and returns the text of the first problem met, or an
 * empty string. Later tests lean on earlier ones: positions must be non-empty before its size
 * serves as the vertex count, and the index count must be whole triangles before the triangle
 * split is compared with it. The helper also uses an empty string for success, so its result can
 * be passed straight up.
 */
#include "engine/render/MeshCheck.h"

#include <tuple>

#include "engine/render/RenderItems.h"

namespace engine {

namespace {
std::string Where(const MeshData& mesh) { return "mesh '" + mesh.name + "': "; }

// An optional stream may be absent but not partly filled: with 4 positions, 0 normals pass and 3
// normals give a message.
std::string CountMismatch(const MeshData& mesh, const char* stream, size_t count, bool optional) {
  const size_t n = mesh.positions.size();
  if (count == n || (optional && count == 0)) return {};
  return Where(mesh) + stream + " has " + std::to_string(count) + " entries, positions has " + std::to_string(n);
}
}  // namespace

std::string CheckMeshData(const MeshData& mesh) {
  if (mesh.positions.empty()) return Where(mesh) + "positions is empty";
  // Zero is tested apart because 0 % 3 is 0 and would otherwise pass.
  if (mesh.indices.empty() || mesh.indices.size() % 3 != 0)
    return Where(mesh) + "indices has " + std::to_string(mesh.indices.size()) +
           " entries, not a positive multiple of 3";
  for (const auto& [stream, count, optional] :
       {std::tuple{"normals", mesh.normals.size(), true}, std::tuple{"uvs", mesh.uvs.size(), true},
        std::tuple{"colors", mesh.colors.size(), true}, std::tuple{"joints", mesh.joints.size(), true},
        std::tuple{"weights", mesh.weights.size(), true}}) {
    std::string e = CountMismatch(mesh, stream, count, optional);
    if (!e.empty()) return e;
  }
  // The counts already match here, so each stream is either empty or one entry per vertex and
  // comparing emptiness is enough.
  if (mesh.joints.empty() != mesh.weights.empty()) return Where(mesh) + "joints and weights must come together";
  for (size_t i = 0; i < mesh.indices.size(); ++i)
    if (mesh.indices[i] >= mesh.positions.size())
      return Where(mesh) + "indices[" + std::to_string(i) + "] = " + std::to_string(mesh.indices[i]) +
             " is past the last vertex " + std::to_string(mesh.positions.size() - 1);
  // Added in 64 bits so two large counts cannot wrap to a small sum. With 10 triangles, 6 + 4
  // passes and leaves none drawn both ways, while 6 + 5 is refused.
  if (static_cast<uint64_t>(mesh.surfaceOnlyTriangles) + mesh.outlineOnlyTriangles > mesh.triangleCount())
    return Where(mesh) + std::to_string(mesh.surfaceOnlyTriangles) + " surface-only and " +
           std::to_string(mesh.outlineOnlyTriangles) + " outline-only triangles are more than its " +
           std::to_string(mesh.triangleCount());
  // Weights are not consulted, so a bone number past the limit is refused even where its weight is
  // zero.
  for (size_t i = 0; i < mesh.joints.size(); ++i)
    for (uint16_t j : mesh.joints[i])
      if (j >= kMaxBones)
        return Where(mesh) + "joints[" + std::to_string(i) + "] uses bone " + std::to_string(j) + ", the limit is " +
               std::to_string(kMaxBones);
  for (size_t t = 0; t < mesh.morphTargets.size(); ++t) {
    const MorphTargetData& m = mesh.morphTargets[t];
    const std::string name = "morphTargets[" + std::to_string(t) + "] '" + m.name + "'";
    // Position deltas are required, one per vertex, while normal deltas may be left out. The
    // joined name is a temporary that lives until the call returns, long enough for its c_str().
    std::string e = CountMismatch(mesh, (name + ".positionDeltas").c_str(), m.positionDeltas.size(), false);
    if (e.empty()) e = CountMismatch(mesh, (name + ".normalDeltas").c_str(), m.normalDeltas.size(), true);
    if (!e.empty()) return e;
  }
  return {};
}

}  // namespace engine
