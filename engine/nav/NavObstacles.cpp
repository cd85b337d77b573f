// Obstacles close polygons by flag instead of cutting the mesh, so switching a goal's fence
// on or off costs a polygon sweep, not a rebuild.

#include <cfloat>
#include <cmath>

#include "engine/nav/NavWorldImpl.h"

namespace engine {
namespace {

struct Box2 {
  Vector2 corner[4];
};

Box2 GroundBox(const NavBox& b, float grow) {
  NavBox g = b;
  g.halfExtents.x = std::max(0.0f, g.halfExtents.x + grow);
  g.halfExtents.z = std::max(0.0f, g.halfExtents.z + grow);
  Vector3 c[4];
  NavBoxCorners(g, c);
  Box2 out;
  for (int i = 0; i < 4; ++i) out.corner[i] = {c[i].x, c[i].z};
  return out;
}

void Project(const Vector2* pts, int n, Vector2 axis, float& lo, float& hi) {
  lo = FLT_MAX;
  hi = -FLT_MAX;
  for (int i = 0; i < n; ++i) {
    const float d = Vector2::Dot(pts[i], axis);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
}

// Separating-axis test of two convex outlines; touching does not count as overlap.
bool Overlaps(const Vector2* a, int na, const Vector2* b, int nb) {
  const Vector2* sets[2] = {a, b};
  const int counts[2] = {na, nb};
  for (int s = 0; s < 2; ++s)
    for (int i = 0; i < counts[s]; ++i) {
      const Vector2 e = sets[s][(i + 1) % counts[s]] - sets[s][i];
      const Vector2 axis = Vector2{-e.y, e.x}.normalized();
      if (axis.sqrMagnitude() == 0) continue;
      float alo, ahi, blo, bhi;
      Project(a, na, axis, alo, ahi);
      Project(b, nb, axis, blo, bhi);
      if (ahi <= blo || bhi <= alo) return false;
    }
  return true;
}

bool Inside(const Box2& box, Vector2 p) {
  // Corners run one way round; p is inside when it is on the same side of every edge.
  float sign = 0;
  for (int i = 0; i < 4; ++i) {
    const Vector2 e = box.corner[(i + 1) % 4] - box.corner[i];
    const Vector2 d = p - box.corner[i];
    const float c = e.x * d.y - e.y * d.x;
    if (c == 0) continue;
    if (sign == 0) sign = c;
    if ((c > 0) != (sign > 0)) return false;
  }
  return true;
}

}  // namespace

void NavWorld::Impl::RefreshBlocking() {
  if (mesh.empty() || !query) return;
  dtNavMesh* nav = mesh.impl().mesh.get();
  for (int t = 0; t < nav->getMaxTiles(); ++t) {
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(nav)->getTile(t);
    if (!tile->header) continue;
    const dtPolyRef base = nav->getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i) nav->setPolyFlags(base | static_cast<dtPolyRef>(i), kNavFlagWalk);
  }

  const NavMeshSettings& ms = mesh.settings();
  // Polygons carved for an obstacle at build time end within about two cells of its grown
  // outline; the neighbours outside may reach that far in, so they only count when they
  // overlap by more than that.
  const float slack = 2.0f * ms.cellSize;
  dtQueryFilter all;
  all.setIncludeFlags(0xffff);
  all.setExcludeFlags(0);
  constexpr int kMaxPolys = 512;
  dtPolyRef refs[kMaxPolys];
  for (const NavObstacleSlot& o : obstacles) {
    if (!o.alive || !o.enabled) continue;
    const Box2 grown = GroundBox(o.box, ms.agentRadius + slack);
    const Box2 core = GroundBox(o.box, ms.agentRadius - slack);
    Vector2 lo{FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX};
    for (const Vector2& c : grown.corner) {
      lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
      hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    const float center[3] = {(lo.x + hi.x) * 0.5f, o.box.center.y, (lo.y + hi.y) * 0.5f};
    const float ext[3] = {(hi.x - lo.x) * 0.5f, o.box.halfExtents.y + ms.agentMaxClimb, (hi.y - lo.y) * 0.5f};
    int n = 0;
    query->queryPolygons(center, ext, &all, refs, &n, kMaxPolys);
    for (int k = 0; k < n; ++k) {
      const dtMeshTile* tile = nullptr;
      const dtPoly* poly = nullptr;
      nav->getTileAndPolyByRefUnsafe(refs[k], &tile, &poly);
      Vector2 pts[DT_VERTS_PER_POLYGON];
      Vector2 centroid;
      for (int v = 0; v < poly->vertCount; ++v) {
        const float* p = &tile->verts[poly->verts[v] * 3];
        pts[v] = {p[0], p[2]};
        centroid += pts[v];
      }
      centroid = centroid / static_cast<float>(poly->vertCount);
      const bool carvedHere = poly->getArea() == kNavAreaCarved && Inside(grown, centroid);
      if (carvedHere || Overlaps(pts, poly->vertCount, core.corner, 4)) {
        unsigned short flags = 0;
        nav->getPolyFlags(refs[k], &flags);
        nav->setPolyFlags(refs[k], flags | kNavFlagBlocked);
      }
    }
  }

  // Paths planned before the change may run through newly closed polygons.
  for (NavAgentSlot& s : agents)
    if (s.alive && s.hasDestination && s.crowdIndex >= 0) {
      const Vector3 goal = s.requested;
      s.hasDestination = false;
      RequestMove(s, goal);
    }
}

NavObstacleId NavWorld::AddObstacle(const NavBox& box, bool enabled) {
  Impl& w = *impl_;
  uint32_t index;
  if (!w.freeObstacles.empty()) {
    index = w.freeObstacles.back();
    w.freeObstacles.pop_back();
  } else {
    index = static_cast<uint32_t>(w.obstacles.size());
    w.obstacles.emplace_back();
  }
  NavObstacleSlot& o = w.obstacles[index];
  o.generation += 1;
  o.alive = true;
  o.enabled = enabled;
  o.box = box;
  // Until the next Step re-carves, the new box closes whole polygons; several obstacles
  // appearing in one frame (a floor's objects waking up) cost one rebuild.
  if (w.def.recarveOnNewObstacle && !w.input.empty() && w.crowd) w.recarvePending = true;
  if (enabled) w.RefreshBlocking();
  return {index, o.generation};
}

void NavWorld::RemoveObstacle(NavObstacleId id) {
  NavObstacleSlot* o = impl_->Find(id);
  if (!o) return;
  const bool wasEnabled = o->enabled;
  o->alive = false;
  impl_->freeObstacles.push_back(id.index);
  if (wasEnabled) impl_->RefreshBlocking();
}

void NavWorld::SetObstacleEnabled(NavObstacleId id, bool enabled) {
  NavObstacleSlot* o = impl_->Find(id);
  if (!o || o->enabled == enabled) return;
  o->enabled = enabled;
  impl_->RefreshBlocking();
}

bool NavWorld::isObstacleEnabled(NavObstacleId id) const {
  const NavObstacleSlot* o = const_cast<Impl&>(*impl_).Find(id);
  return o && o->enabled;
}

void NavWorld::SetObstacleBox(NavObstacleId id, const NavBox& box) {
  NavObstacleSlot* o = impl_->Find(id);
  if (!o) return;
  o->box = box;
  if (o->enabled) impl_->RefreshBlocking();
}

bool NavWorld::IsBlocked(Vector3 point) const {
  const Impl& w = *impl_;
  if (!w.query) return false;
  dtQueryFilter all;
  all.setIncludeFlags(0xffff);
  all.setExcludeFlags(0);
  float c[3], ext[3], nearest[3];
  ToDt(point, c);
  ToDt(w.def.placementExtents, ext);
  dtPolyRef ref = 0;
  if (dtStatusFailed(w.query->findNearestPoly(c, ext, &all, &ref, nearest)) || ref == 0) return false;
  unsigned short flags = 0;
  w.mesh.impl().mesh->getPolyFlags(ref, &flags);
  return (flags & kNavFlagBlocked) != 0;
}

}  // namespace engine
