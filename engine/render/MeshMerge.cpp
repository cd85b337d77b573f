#include "engine/render/MeshMerge.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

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
  for (const MeshPart& p : parts) {
    const MeshData& m = *p.mesh;
    const glm::mat3 linear = glm::mat3(glm::make_mat4(p.transform.m));
    const glm::mat3 normalMat = glm::transpose(glm::inverse(linear));
    const uint32_t base = static_cast<uint32_t>(out.positions.size());
    for (size_t v = 0; v < m.vertexCount(); ++v) {
      out.positions.push_back(p.transform.MultiplyPoint(m.positions[v]));
      const Vector3 n = v < m.normals.size() ? m.normals[v] : Vector3::up();
      const glm::vec3 wn = normalMat * glm::vec3(n.x, n.y, n.z);
      out.normals.push_back(Vector3{wn.x, wn.y, wn.z}.normalized());
      if (anyUv) out.uvs.push_back(m.uvs.empty() ? Vector2{} : m.uvs[v]);
      if (anyColor) out.colors.push_back(m.colors.empty() ? Color::white() : m.colors[v]);
    }
    const bool mirrored = glm::determinant(linear) < 0.0f;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      out.indices.push_back(base + m.indices[i]);
      out.indices.push_back(base + m.indices[i + (mirrored ? 2 : 1)]);
      out.indices.push_back(base + m.indices[i + (mirrored ? 1 : 2)]);
    }
  }
  return out;
}

}  // namespace engine
