#include "engine/nav/NavMesh.h"

#include "engine/nav/NavMeshImpl.h"

namespace engine {

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;

bool NavMesh::empty() const { return !impl_->mesh; }
int NavMesh::polygonCount() const { return empty() ? 0 : impl_->polygonCount; }
Vector3 NavMesh::boundsMin() const { return impl_->bmin; }
Vector3 NavMesh::boundsMax() const { return impl_->bmax; }
const NavMeshSettings& NavMesh::settings() const { return impl_->settings; }

void NavMesh::Clear() {
  impl_->mesh.reset();
  impl_->polygonCount = 0;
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
