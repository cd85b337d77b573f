#pragma once
// Plain value types shared by the navigation mesh builder, the queries and the agents.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Outcome of a navigation call. `Partial` means the call did something useful but not all
// that was asked: a path that ends at the closest reachable point instead of the goal.
enum class NavStatus : uint8_t {
  Ok,
  Partial,
  NoMesh,        // no navigation mesh is loaded
  NotFound,      // no walkable polygon within the search distance
  InvalidAgent,  // stale or unknown agent id
  Disabled,      // the agent is disabled (not on the mesh)
  Failed,        // Detour reported a failure
};

inline bool Succeeded(NavStatus s) { return s == NavStatus::Ok || s == NavStatus::Partial; }
const char* ToString(NavStatus s);

// Handles are index + generation; a handle whose slot was reused compares as stale.
struct NavAgentId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never issued, so a default id is invalid
  bool valid() const { return generation != 0; }
  bool operator==(const NavAgentId&) const = default;
};

struct NavObstacleId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool valid() const { return generation != 0; }
  bool operator==(const NavObstacleId&) const = default;
};

// An upright box turned about the up axis.
struct NavBox {
  Vector3 center;
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};  // units
  float yaw = 0;                          // degrees about +y
};

// Settings of one mesh build. Defaults suit a floor of about 11 x 18 units with walls and
// corridors of 1 unit: walls rasterise about one cell wide of their faces, so a 1 unit gap
// keeps 1 - 2 * (agentRadius + cellSize) = 0.2 units of walkable width.
struct NavMeshSettings {
  float cellSize = 0.1f;                // units; horizontal voxel size
  float cellHeight = 0.05f;             // units; vertical voxel size
  float agentRadius = 0.3f;             // units; walls are kept this far from the walkable surface
  float agentHeight = 1.5f;             // units; minimum clearance under ceilings
  float agentMaxClimb = 0.3f;           // units; highest step an agent walks up
  float agentMaxSlope = 45.0f;          // degrees; steeper triangles are not walkable
  float minRegionSize = 0.8f;           // units; isolated islands with a smaller side are dropped
  float mergeRegionSize = 2.0f;         // units; regions smaller than this merge into neighbours
  float maxEdgeLength = 6.0f;           // units; 0 leaves border edges unsplit
  float maxSimplificationError = 1.3f;  // cells
  float detailSampleDistance = 6.0f;    // cells between height samples; at least 1
  float detailSampleMaxError = 1.0f;    // cell heights
};

struct NavBuildReport {
  bool ok = false;
  std::string error;  // names the input mesh and the field at fault when !ok
  int polygonCount = 0;
  Vector3 boundsMin, boundsMax;
};

struct NavPath {
  NavStatus status = NavStatus::Failed;
  std::vector<Vector3> corners;  // start, turning points, end (the goal or the closest point to it)
  float length() const {
    float d = 0;
    for (size_t i = 1; i < corners.size(); ++i) d += Vector3::Distance(corners[i - 1], corners[i]);
    return d;
  }
};

struct NavRaycastHit {
  NavStatus status = NavStatus::Failed;
  bool hit = false;    // a wall or blocked polygon stopped the ray
  Vector3 position;    // where the ray stopped (the end point when nothing was hit)
  Vector3 normal;      // wall normal in the ground plane; zero when nothing was hit
  float distance = 0;  // units from the start to `position`, in the ground plane
};

}  // namespace engine
