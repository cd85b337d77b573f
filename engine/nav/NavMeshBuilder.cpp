/*
 * Turns triangle meshes and boxes into a single-tile Detour navigation mesh through Recast's voxel
 * pipeline. Build validates the input, converts the settings to cell units, rasterizes, filters
 * and erodes, then traces regions into polygons and packs them for Detour. Each stage reads what
 * the one before produced, so the order is fixed, above all that of solid boxes, erosion and carve
 * boxes. Failures go through Fail, which clears the output mesh; it is filled only once the last
 * stage has succeeded.
 */
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/nav/NavMeshImpl.h"

namespace engine {
namespace {

// Differs from both RC_NULL_AREA and RC_WALKABLE_AREA, so carved ground stays walkable for Recast
// yet forms polygons of its own.
constexpr unsigned char kRecastCarvedArea = 1;
constexpr int kVertsPerPoly = 6;

template <class T, void (*Free)(T*)>
struct RcDeleter {
  void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, RcDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactPtr = std::unique_ptr<rcCompactHeightfield, RcDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, RcDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RcDeleter<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr = std::unique_ptr<rcPolyMeshDetail, RcDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Validate(const NavBuildInput& input, const NavMeshSettings& s) {
  // Written as !(x > 0) so that NaN is refused along with zero and negatives; Build divides by
  // both sizes.
  if (!(s.cellSize > 0) || !(s.cellHeight > 0)) return "navigation settings: cellSize and cellHeight must be > 0";
  if (!(s.agentHeight > 0) || s.agentRadius < 0 || s.agentMaxClimb < 0)
    return "navigation settings: agentHeight must be > 0, agentRadius and agentMaxClimb >= 0";
  bool anyWalkable = false;
  for (size_t m = 0; m < input.meshes().size(); ++m) {
    const NavInputMesh& mesh = input.meshes()[m];
    const std::string where = "navigation input '" + mesh.name + "' (mesh " + std::to_string(m) + ")";
    if (mesh.indices.size() % 3 != 0)
      return where + ": indices has " + std::to_string(mesh.indices.size()) + " entries, not a multiple of 3";
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
      if (!Finite(mesh.vertices[i])) return where + ": vertices[" + std::to_string(i) + "] is not finite";
    for (size_t i = 0; i < mesh.indices.size(); ++i)
      if (mesh.indices[i] >= mesh.vertices.size())
        return where + ": indices[" + std::to_string(i) + "] = " + std::to_string(mesh.indices[i]) +
               " is out of range (" + std::to_string(mesh.vertices.size()) + " vertices)";
    // Slope is not looked at here, so input made of steep faces alone passes and is caught by the
    // empty polygon test late in Build.
    anyWalkable |= mesh.walkable && !mesh.indices.empty();
  }
  if (!anyWalkable) return "navigation input: no walkable triangles";
  return {};
}

// Walkable is judged by |normal.y| so that either winding of a floor counts.
void ClassifyTriangles(const NavInputMesh& mesh, float maxSlopeDeg, std::vector<unsigned char>& areas) {
  const float minUp = std::cos(maxSlopeDeg * Mathf::Deg2Rad);
  // Also overwrites what the previous mesh left in the reused buffer. Non-walkable meshes keep
  // these values but are still rasterized, so they take up headroom.
  areas.assign(mesh.indices.size() / 3, RC_NULL_AREA);
  if (!mesh.walkable) return;
  for (size_t t = 0; t < areas.size(); ++t) {
    const Vector3 a = mesh.vertices[mesh.indices[t * 3]];
    const Vector3 b = mesh.vertices[mesh.indices[t * 3 + 1]];
    const Vector3 c = mesh.vertices[mesh.indices[t * 3 + 2]];
    const Vector3 n = Vector3::Cross(b - a, c - a).normalized();
    // At a 45 degree limit minUp is about 0.707: a face tilted 30 degrees (0.866) passes, one
    // tilted 60 (0.5) does not. The length test refuses a zero normal.
    if (std::fabs(n.y) >= minUp && n.sqrMagnitude() > 0) areas[t] = RC_WALKABLE_AREA;
  }
}

// Gives area to the spans inside the box's turned outline; spans already RC_NULL_AREA stay so.
// grow widens only the ground outline, and below reaches for floor slightly under the box: with a
// bottom at 0.4 and below at 0.5, marking starts at -0.1 and includes a floor at 0.
void MarkBox(rcContext& ctx, const NavBox& box, float grow, float below, unsigned char area,
             rcCompactHeightfield& chf) {
  NavBox grown = box;
  grown.halfExtents.x += grow;
  grown.halfExtents.z += grow;
  Vector3 corners[4];
  NavBoxCorners(grown, corners);
  float verts[12];
  for (int i = 0; i < 4; ++i) {
    verts[i * 3] = corners[i].x;
    verts[i * 3 + 1] = corners[i].y;
    verts[i * 3 + 2] = corners[i].z;
  }
  const float bottom = box.center.y - box.halfExtents.y;
  rcMarkConvexPolyArea(&ctx, verts, 4, bottom - below, box.center.y + box.halfExtents.y, area, chf);
}

NavBuildReport Fail(NavMesh& out, std::string error) {
  out.Clear();
  NavBuildReport r;
  r.error = std::move(error);
  return r;
}

}  // namespace

NavBuildReport NavMeshBuilder::Build(const NavBuildInput& input, const NavMeshSettings& s, NavMesh& out,
                                     const std::vector<NavBox>& carveBoxes) {
  if (std::string err = Validate(input, s); !err.empty()) return Fail(out, std::move(err));

  // Inverted start values let the first vertex set both bounds. Only indexed vertices count, so
  // stray ones cannot enlarge the grid.
  Vector3 bmin{1e30f, 1e30f, 1e30f}, bmax{-1e30f, -1e30f, -1e30f};
  for (const NavInputMesh& mesh : input.meshes())
    for (uint32_t i : mesh.indices) {
      bmin = Vector3::Min(bmin, mesh.vertices[i]);
      bmax = Vector3::Max(bmax, mesh.vertices[i]);
    }
  bmax.y += s.agentHeight;  // room above the highest surface for the clearance test

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // The small offsets keep exact multiples (0.3 / 0.1) from rounding up a whole cell.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight - 1e-3f));
  // Height and radius round up while climb rounds down, so voxel rounding leans towards keeping
  // the agent out: a radius of 0.5 with cells of 0.2 gives 2.5 and becomes 3 cells.
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight + 1e-3f));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize - 1e-3f));
  // A length below one cell truncates to 0, which turns edge splitting off in Recast.
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
  cfg.maxSimplificationError = s.maxSimplificationError;
  // The setting is a side length and Recast wants an area in cells: 2 units at a cell size of 0.25
  // is 8 cells a side, so 64.
  cfg.minRegionArea = static_cast<int>(std::lround((s.minRegionSize / s.cellSize) * (s.minRegionSize / s.cellSize)));
  cfg.mergeRegionArea =
      static_cast<int>(std::lround((s.mergeRegionSize / s.cellSize) * (s.mergeRegionSize / s.cellSize)));
  cfg.maxVertsPerPoly = kVertsPerPoly;
  // Recast's detail pass runs away (endless allocation) with no sampling on large
  // polygons, so at least one sample per cell is taken.
  cfg.detailSampleDist = s.cellSize * std::max(1.0f, s.detailSampleDistance);
  cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
  cfg.bmin[0] = bmin.x, cfg.bmin[1] = bmin.y, cfg.bmin[2] = bmin.z;
  cfg.bmax[0] = bmax.x, cfg.bmax[1] = bmax.y, cfg.bmax[2] = bmax.z;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long>(cfg.width) * cfg.height > 16L * 1024 * 1024)
    return Fail(out, "navigation input: grid of " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                         " cells is empty or too large; check the geometry bounds or cellSize");

  rcContext ctx(false);
  HeightfieldPtr hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return Fail(out, "navigation build: could not allocate the heightfield");

  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  for (const NavInputMesh& mesh : input.meshes()) {
    if (mesh.indices.empty()) continue;
    verts.resize(mesh.vertices.size() * 3);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      verts[i * 3] = mesh.vertices[i].x;
      verts[i * 3 + 1] = mesh.vertices[i].y;
      verts[i * 3 + 2] = mesh.vertices[i].z;
    }
    tris.assign(mesh.indices.begin(), mesh.indices.end());
    ClassifyTriangles(mesh, s.agentMaxSlope, areas);
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(mesh.vertices.size()), tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *hf, cfg.walkableClimb))
      return Fail(out, "navigation build: rasterizing '" + mesh.name + "' failed");
  }

  // The ledge filter has to follow this one, which can make low spans next to walkable ground
  // walkable again and would otherwise undo the ledge result.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

  CompactPtr chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf))
    return Fail(out, "navigation build: could not build the compact heightfield");
  hf.reset();

  // Solid boxes go in ungrown before erosion, which then keeps the agent radius clear around them.
  // Marked after it, they would let the agent's centre come right up to the box.
  for (const auto& [name, box] : input.solidBoxes()) MarkBox(ctx, box, 0, s.agentMaxClimb, RC_NULL_AREA, *chf);
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf))
    return Fail(out, "navigation build: eroding by the agent radius failed");
  // Erosion does not treat a non-null area as an edge, so the radius is added to the box here. The
  // ground stays in the mesh as separate polygons that can be closed and opened by flag.
  for (const NavBox& box : carveBoxes) MarkBox(ctx, box, s.agentRadius, s.agentMaxClimb, kRecastCarvedArea, *chf);

  // Regions do not mix area ids, which is what turns carved outlines into polygon borders.
  if (!rcBuildDistanceField(&ctx, *chf) || !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return Fail(out, "navigation build: region partition failed");

  ContoursPtr cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset,
                                RC_CONTOUR_TESS_WALL_EDGES | RC_CONTOUR_TESS_AREA_EDGES))
    return Fail(out, "navigation build: contour tracing failed");
  PolyMeshPtr pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
    return Fail(out, "navigation build: polygon mesh failed");
  DetailPtr dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return Fail(out, "navigation build: detail mesh failed");
  if (pmesh->npolys == 0)
    return Fail(out, "navigation input: nothing walkable is left after the agent radius and height are applied");

  for (int i = 0; i < pmesh->npolys; ++i) {
    pmesh->areas[i] = pmesh->areas[i] == kRecastCarvedArea ? kNavAreaCarved : kNavAreaGround;
    // A polygon with no flag bits passes no default Detour filter, so each needs at least this
    // one.
    pmesh->flags[i] = kNavFlagWalk;
  }

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  // Detour copies the arrays into one block, so the Recast meshes may be freed when Build returns.
  // It refuses 0xffff or more vertices, hence the count in the message.
  if (!dtCreateNavMeshData(&params, &data, &dataSize))
    return Fail(out, "navigation build: Detour mesh data failed (" + std::to_string(pmesh->nverts) + " vertices)");
  std::unique_ptr<dtNavMesh, NavMesh::Impl::MeshDeleter> mesh(dtAllocNavMesh());
  // DT_TILE_FREE_DATA hands data to the mesh once init succeeds; until then it belongs to this
  // function, so the failure branch frees it.
  if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return Fail(out, "navigation build: Detour mesh init failed");
  }

  NavMesh::Impl& impl = out.impl();
  impl.mesh = std::move(mesh);
  impl.settings = s;
  impl.polygonCount = pmesh->npolys;
  // The grid bounds include the walls; report where walkable polygons actually are.
  impl.bmin = {1e30f, 1e30f, 1e30f};
  impl.bmax = {-1e30f, -1e30f, -1e30f};
  for (int i = 0; i < pmesh->nverts; ++i) {
    const unsigned short* v = &pmesh->verts[i * 3];
    // Vertices are cell offsets from the mesh origin, scaled by cs across and ch upward: with an
    // origin x of -5 and cells of 0.3, offset 10 lies at -2.
    const Vector3 p{pmesh->bmin[0] + v[0] * cfg.cs, pmesh->bmin[1] + v[1] * cfg.ch, pmesh->bmin[2] + v[2] * cfg.cs};
    impl.bmin = Vector3::Min(impl.bmin, p);
    impl.bmax = Vector3::Max(impl.bmax, p);
  }

  NavBuildReport r;
  r.ok = true;
  r.polygonCount = impl.polygonCount;
  r.boundsMin = impl.bmin;
  r.boundsMax = impl.bmax;
  return r;
}

}  // namespace engine
