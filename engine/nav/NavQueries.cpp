/*
 * Answers position, path and line queries against the built mesh without changing it. Each reports
 * NoMesh when there is no query object, snaps its starting point onto a polygon and passes the
 * world's filter to Detour, so polygons the filter excludes are ignored. Path and line queries
 * work in fixed stack buffers of kMaxPathPolys entries, which also caps their length.
 */
#include <cfloat>
#include <cmath>

#include "engine/nav/NavWorldImpl.h"

namespace engine {
namespace {
constexpr int kMaxPathPolys = 256;
}

NavSample NavWorld::SamplePosition(Vector3 point, float maxDistance) const {
  const Impl& w = *impl_;
  NavSample r;
  if (!w.query) {
    r.status = NavStatus::NoMesh;
    return r;
  }
  // The negated test also refuses a NaN distance.
  if (!IsFinite(point) || !(maxDistance >= 0)) return r;
  float c[3], nearest[3];
  ToDt(point, c);
  const float ext[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  if (dtStatusFailed(w.query->findNearestPoly(c, ext, &w.filter, &ref, nearest)) || ref == 0) return r;
  r.position = FromDt(nearest);
  r.distance = Vector3::Distance(point, r.position);
  // The search volume is a cube, whose corners lie about 1.73 times maxDistance away, so the true
  // distance is checked as well.
  if (r.distance > maxDistance) return r;
  r.status = NavStatus::Ok;
  return r;
}

NavPath NavWorld::FindPath(Vector3 from, Vector3 to) const {
  NavPath path;
  FindPath(from, to, path);
  return path;
}

NavStatus NavWorld::FindPath(Vector3 from, Vector3 to, NavPath& path) const {
  const Impl& w = *impl_;
  path.corners.clear();  // keeps its storage for the next query
  if (!w.query) {
    path.status = NavStatus::NoMesh;
    return path.status;
  }
  Vector3 start, goal;
  const dtPolyRef startRef = w.Nearest(from, start);
  const dtPolyRef goalRef = w.Nearest(to, goal);
  if (!startRef || !goalRef) {
    path.status = NavStatus::NotFound;
    return path.status;
  }
  float s[3], g[3];
  ToDt(start, s);
  ToDt(goal, g);
  dtPolyRef polys[kMaxPathPolys];
  int n = 0;
  const dtStatus st = w.query->findPath(startRef, goalRef, s, g, &w.filter, polys, &n, kMaxPathPolys);
  if (dtStatusFailed(st) || n == 0) {
    path.status = NavStatus::Failed;
    return path.status;
  }
  const bool partial = polys[n - 1] != goalRef || dtStatusDetail(st, DT_PARTIAL_RESULT);
  float end[3];
  dtVcopy(end, g);
  // When the goal cannot be reached, Detour's route ends on another polygon; the end point is
  // pulled onto that one so the corners stay within the route.
  if (polys[n - 1] != goalRef) w.query->closestPointOnPoly(polys[n - 1], g, end, nullptr);
  float pts[kMaxPathPolys * 3];
  int count = 0;
  if (dtStatusFailed(w.query->findStraightPath(s, end, polys, n, pts, nullptr, nullptr, &count, kMaxPathPolys))) {
    path.status = NavStatus::Failed;
    return path.status;
  }
  for (int i = 0; i < count; ++i) path.corners.push_back(FromDt(&pts[i * 3]));
  path.status = partial ? NavStatus::Partial : NavStatus::Ok;
  return path.status;
}

NavRaycastHit NavWorld::Raycast(Vector3 from, Vector3 to) const {
  const Impl& w = *impl_;
  NavRaycastHit r;
  if (!w.query) {
    r.status = NavStatus::NoMesh;
    return r;
  }
  Vector3 start;
  const dtPolyRef startRef = w.Nearest(from, start);
  if (!startRef) {
    r.status = NavStatus::NotFound;
    return r;
  }
  if (!IsFinite(to)) {
    r.status = NavStatus::NotFound;
    return r;
  }
  float s[3], e[3];
  ToDt(start, s);
  ToDt(to, e);
  dtPolyRef visited[kMaxPathPolys];
  dtRaycastHit hit{};
  hit.path = visited;
  hit.maxPath = kMaxPathPolys;
  if (dtStatusFailed(w.query->raycast(startRef, s, e, &w.filter, 0, &hit))) {
    r.status = NavStatus::Failed;
    return r;
  }
  r.status = NavStatus::Ok;
  // Detour reports FLT_MAX when nothing stops the ray, and otherwise the fraction covered: 0.4 on
  // a 10 unit line stops at 4.
  r.hit = hit.t != FLT_MAX;
  const float t = r.hit ? hit.t : 1.0f;
  r.position = start + (to - start) * t;
  if (hit.pathCount > 0) {
    // Detour follows the ray in the ground plane, so the interpolated y can be off the surface.
    // The last visited polygon supplies the height, and the interpolated one stays if that fails.
    float h = r.position.y, p[3];
    ToDt(r.position, p);
    if (dtStatusSucceed(w.query->getPolyHeight(visited[hit.pathCount - 1], p, &h))) r.position.y = h;
  }
  if (r.hit) r.normal = FromDt(hit.hitNormal);
  const Vector3 d = r.position - start;
  r.distance = std::sqrt(d.x * d.x + d.z * d.z);
  return r;
}

}  // namespace engine
