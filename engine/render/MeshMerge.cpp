/*
 * Sizes the output in a first pass over the parts, then walks them three times, once per band of
 * triangles, appending indices and any vertices not yet copied. Positions and normals go through
 * the part's transform on the way. A remap table per part outlives the three walks, so a vertex
 * used in two bands is written once. Each new vertex is pushed to every stream in use, which keeps
 * those streams the same length.
 */
#include "engine/render/MeshMerge.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

MeshData MergeMeshes(std::span<const MeshPart> parts, std::string name) {
  MeshData out;
  out.name = std::move(name);
  bool anyUv = false, anyColor = false;
  size_t vertices = 0, indices = 0;
  for (const MeshPart& p : parts) {
    // One part with texture coordinates is enough to give the merged mesh that stream; if none has
    // them it stays empty. Colours work the same way.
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
  // Surface-only triangles of every part first, then those drawn both ways,
  // then the outline-only ones, so the merged mesh keeps each part's split.
  std::vector<std::vector<uint32_t>> remaps(parts.size());
  for (int band = 0; band < 3; ++band) {
    for (size_t pi = 0; pi < parts.size(); ++pi) {
      const MeshPart& p = parts[pi];
      const MeshData& m = *p.mesh;
      const size_t triangles = m.triangleCount();
      // With 10 triangles, 4 surface-only and 3 outline-only, the bands are 0 to 4, 4 to 7 and 7
      // to 10. The clamps keep each band's start at or before its end even if the counts add up to
      // too much; surface-only triangles then win.
      const size_t surfaceOnly = std::min<size_t>(m.surfaceOnlyTriangles, triangles);
      const size_t outlineFrom = triangles - std::min<size_t>(m.outlineOnlyTriangles, triangles - surfaceOnly);
      const size_t from = band == 0 ? 0 : band == 1 ? surfaceOnly : outlineFrom;
      const size_t to = band == 0 ? surfaceOnly : band == 1 ? outlineFrom : triangles;
      const glm::mat3 linear = glm::mat3(glm::make_mat4(p.transform.m));
      // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 turns
      // the normal direction (1, 1, 0) into (0.5, 1, 0). Lengths change, hence the normalising
      // below. The transform's 3x3 part must be invertible.
      const glm::mat3 normalMat = glm::transpose(glm::inverse(linear));
      const bool mirrored = glm::determinant(linear) < 0.0f;
      // Vertices are taken in the order the triangles first use them, and
      // those no triangle uses are left out: the rasteriser transforms the
      // span of vertices a draw's indices cover.
      std::vector<uint32_t>& remap = remaps[pi];
      // UINT32_MAX marks a vertex not copied yet. The table is filled in the first band and must
      // not be reset in the later ones.
      if (remap.empty()) remap.assign(m.vertexCount(), UINT32_MAX);
      auto vertex = [&](uint32_t v) {
        if (remap[v] != UINT32_MAX) return remap[v];
        // The new index is the size before the push, so this has to come ahead of the push_back.
        remap[v] = static_cast<uint32_t>(out.positions.size());
        out.positions.push_back(p.transform.MultiplyPoint(m.positions[v]));
        const Vector3 n = v < m.normals.size() ? m.normals[v] : Vector3::up();
        const glm::vec3 wn = normalMat * glm::vec3(n.x, n.y, n.z);
        out.normals.push_back(Vector3{wn.x, wn.y, wn.z}.normalized());
        if (anyUv) out.uvs.push_back(m.uvs.empty() ? Vector2{} : m.uvs[v]);
        if (anyColor) out.colors.push_back(m.colors.empty() ? Color::white() : m.colors[v]);
        return remap[v];
      };
      for (size_t t = from; t < to; ++t) {
        const uint32_t a = vertex(m.indices[t * 3]), b = vertex(m.indices[t * 3 + 1]), c = vertex(m.indices[t * 3 + 2]);
        // The vertices were looked up in source order, so mirroring changes only the index order:
        // 0, 1, 2 goes out as 0, 2, 1.
        out.indices.insert(out.indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
      }
      const uint32_t count = static_cast<uint32_t>(to - from);
      // The counts add up over the parts. The middle band needs no count, being what the other two
      // leave.
      if (band == 0) out.surfaceOnlyTriangles += count;
      if (band == 2) out.outlineOnlyTriangles += count;
    }
  }
  return out;
}

}  // namespace engine
