#include "engine/render/MeshMerge.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include <cstdint>
#include <vector>

namespace engine {

MeshData MergeMeshes(std::span<const MeshPart> parts, std::string name) {
  MeshData out;
  out.name = std::move(name);
  bool anyUv = false, anyColor = false;
  size_t vertices = 0, indices = 0;
  for (const MeshPart& p : parts) {
    anyUv = anyUv || !p.mesh->uvs.empty();
    anyColor = anyColor || !p.mesh->colors.empty();
    vertices += p.mesh->vertexCount();
    indices += p.mesh->indices.size();
  }
  out.positions.reserve(vertices);
  out.normals.reserve(vertices);
  if (anyUv) out.uvs.reserve(vertices);
  if (anyColor) out.colors.reserve(vertices);
  out.indices.reserve(indices);
  std::vector<uint32_t> remap;
  for (const MeshPart& p : parts) {
    const MeshData& m = *p.mesh;
    const glm::mat3 linear = glm::mat3(glm::make_mat4(p.transform.m));
    const glm::mat3 normalMat = glm::transpose(glm::inverse(linear));
    const bool mirrored = glm::determinant(linear) < 0.0f;
    // Vertices are taken in the order the triangles first use them, and
    // those no triangle uses are left out: the rasteriser transforms the
    // span of vertices a draw's indices cover.
    remap.assign(m.vertexCount(), UINT32_MAX);
    auto vertex = [&](uint32_t v) {
      if (remap[v] != UINT32_MAX) return remap[v];
      remap[v] = static_cast<uint32_t>(out.positions.size());
      out.positions.push_back(p.transform.MultiplyPoint(m.positions[v]));
      const Vector3 n = v < m.normals.size() ? m.normals[v] : Vector3::up();
      const glm::vec3 wn = normalMat * glm::vec3(n.x, n.y, n.z);
      out.normals.push_back(Vector3{wn.x, wn.y, wn.z}.normalized());
      if (anyUv) out.uvs.push_back(m.uvs.empty() ? Vector2{} : m.uvs[v]);
      if (anyColor) out.colors.push_back(m.colors.empty() ? Color::white() : m.colors[v]);
      return remap[v];
    };
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      const uint32_t a = vertex(m.indices[i]), b = vertex(m.indices[i + 1]), c = vertex(m.indices[i + 2]);
      out.indices.insert(out.indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
    }
  }
  return out;
}

}  // namespace engine
