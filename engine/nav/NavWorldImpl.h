#pragma once
// Private state of NavWorld, shared by its .cpp files only.

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/nav/NavMeshImpl.h"
#include "engine/nav/NavWorld.h"

namespace engine {

inline void ToDt(Vector3 v, float* out) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
inline Vector3 FromDt(const float* p) { return {p[0], p[1], p[2]}; }
inline bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct NavAgentSlot {
  uint32_t generation = 0;
  bool alive = false;
  NavAgentDef def;  // position and yaw are kept live
  Vector3 velocity;
  int crowdIndex = -1;  // -1 while off the mesh
  bool stopped = false;
  bool hasDestination = false;
  Vector3 requested;      // the point the owner asked for
  dtPolyRef goalRef = 0;  // polygon of the snapped destination
};

struct NavObstacleSlot {
  uint32_t generation = 0;
  bool alive = false;
  bool enabled = true;
  NavBox box;
};

// An agent held in place through a crowd update (not pushable, no path).
struct NavPin {
  int index;
  Vector3 pos;
  dtPolyRef ref;
};

struct NavWorld::Impl {
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
  };
  struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
  };

  NavWorldDef def;
  NavMesh mesh;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
  dtQueryFilter filter;  // walkable and not blocked
  std::vector<NavAgentSlot> agents;
  std::vector<uint32_t> freeAgents;
  std::vector<NavPin> pins;  // a step's scratch, kept so steps do not allocate
  std::vector<Vector3> separation;  // per agent slot, the same
  NavBuildInput input;  // kept for re-carving when an obstacle appears
  NavMeshSettings settings;
  bool recarvePending = false;  // an obstacle appeared since the last build
  std::vector<NavObstacleSlot> obstacles;
  std::vector<uint32_t> freeObstacles;

  NavAgentSlot* Find(NavAgentId id) {
    if (id.index >= agents.size()) return nullptr;
    NavAgentSlot& s = agents[id.index];
    return s.alive && s.generation == id.generation ? &s : nullptr;
  }
  const NavAgentSlot* Find(NavAgentId id) const { return const_cast<Impl*>(this)->Find(id); }
  NavObstacleSlot* Find(NavObstacleId id) {
    if (id.index >= obstacles.size()) return nullptr;
    NavObstacleSlot& s = obstacles[id.index];
    return s.alive && s.generation == id.generation ? &s : nullptr;
  }
  dtCrowdAgent* CrowdAgent(const NavAgentSlot& s) const {
    return crowd && s.crowdIndex >= 0 ? crowd->getEditableAgent(s.crowdIndex) : nullptr;
  }

  // Nearest unblocked polygon within the placement box; 0 when none.
  dtPolyRef Nearest(Vector3 p, Vector3& snapped) const;
  dtCrowdAgentParams Params(const NavAgentDef& d) const;
  // Puts an enabled agent into the crowd at its position, snapped; false when no mesh point is near.
  bool Place(NavAgentSlot& s);
  void Unplace(NavAgentSlot& s);
  bool RequestMove(NavAgentSlot& s, Vector3 point);
  float RemainingDistance(const NavAgentSlot& s) const;
  NavBuildReport BuildMesh();
  void RebuildRuntime();
  void RefreshBlocking();
  // After the crowd's step: pushable agents closer than their radii plus a little ease apart.
  void Separate(float dt);
};

}  // namespace engine
