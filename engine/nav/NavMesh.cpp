/*
 * Holds a built Detour mesh behind Impl, answers questions about it and turns it into triangles
 * for drawing. A null mesh pointer is what counts as empty, and Clear returns to that state.
 * ToString gives log text for the status codes.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavMeshImpl.h"

namespace engine {

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl type to delete it.
NavMesh::~NavMesh() = default;

bool NavMesh::empty() const { return !impl_->mesh; }
int NavMesh::polygonCount() const { return empty() ? 0 : impl_->polygonCount; }
Vector3 NavMesh::boundsMin() const { return impl_->bmin; }
Vector3 NavMesh::boundsMax() const { return impl_->bmax; }
const NavMeshSettings& NavMesh::settings() const { return impl_->settings; }

std::vector<Vector3> NavMesh::DebugTriangles(bool blockedOnly) const {
  std::vector<Vector3> out;
  if (empty()) return out;
  const dtNavMesh& nav = *impl_->mesh;
  for (int t = 0; t < nav.getMaxTiles(); ++t) {
    const dtMeshTile* tile = nav.getTile(t);
    // Detour keeps a fixed array of tile slots; one without a header holds no tile.
    if (!tile->header) continue;
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      if (blockedOnly && !(poly.flags & kNavFlagBlocked)) continue;
      const dtPolyDetail& pd = tile->detailMeshes[i];
      for (int k = 0; k < pd.triCount; ++k) {
        // Each detail triangle takes four bytes: three corner indices, then edge flags. With
        // vertCount 4, index 2 is a polygon corner and index 5 is detail point vertBase + 1.
        const unsigned char* tri = &tile->detailTris[(pd.triBase + k) * 4];
        for (int j = 0; j < 3; ++j) {
          // Detail indices below vertCount name polygon corners, the rest extra detail points.
          const float* v = tri[j] < poly.vertCount ? &tile->verts[poly.verts[tri[j]] * 3]
                                                   : &tile->detailVerts[(pd.vertBase + tri[j] - poly.vertCount) * 3];
          out.push_back({v[0], v[1], v[2]});
        }
      }
    }
  }
  return out;
}

void NavMesh::Clear() {
  impl_->mesh.reset();
  impl_->polygonCount = 0;
  // The settings stay as they were; only the mesh, count and bounds are reset.
  impl_->bmin = impl_->bmax = {};
}

const char* ToString(NavStatus s) {
  switch (s) {
    case NavStatus::Ok:
      return "ok";
    case NavStatus::Partial:
      return "partial";
    case NavStatus::NoMesh:
      return "no navigation mesh";
    case NavStatus::NotFound:
      return "no walkable point nearby";
    case NavStatus::InvalidAgent:
      return "invalid agent";
    case NavStatus::Disabled:
      return "agent disabled";
    case NavStatus::Failed:
      return "failed";
  }
  return "unknown";
}

}  // namespace engine
