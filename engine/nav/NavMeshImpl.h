#pragma once
// Detour side of NavMesh, shared by the builder and the world inside engine/nav only.

#include <DetourNavMesh.h>

#include "engine/nav/NavMesh.h"

namespace engine {

// Polygon flags. Every polygon walks; an enabled obstacle adds Blocked and the query
// filters exclude it.
inline constexpr unsigned short kNavFlagWalk = 0x01;
inline constexpr unsigned short kNavFlagBlocked = 0x02;

// Area ids as stored in Detour polygons.
inline constexpr unsigned char kNavAreaGround = 0;
inline constexpr unsigned char kNavAreaCarved = 1;

struct NavMesh::Impl {
  struct MeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
  };
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
  NavMeshSettings settings;
  int polygonCount = 0;
  Vector3 bmin, bmax;
};

}  // namespace engine
