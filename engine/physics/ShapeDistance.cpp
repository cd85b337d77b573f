// Point-to-shape distances for the convex shapes we build, used to tell when a
// query starts inside (or too close to) a collider.

#include <algorithm>
#include <limits>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine::physics_detail {

float DistanceToConvex(const btCollisionShape* shape, const btVector3& p) {
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      const btVector3 q(std::max(btFabs(p.x()) - h.x(), 0.0f), std::max(btFabs(p.y()) - h.y(), 0.0f),
                        std::max(btFabs(p.z()) - h.z(), 0.0f));
      return q.length();
    }
    case SPHERE_SHAPE_PROXYTYPE:
      return std::max(p.length() - static_cast<const btSphereShape*>(shape)->getRadius(), 0.0f);
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      const int axis = capsule->getUpAxis();
      const float hh = capsule->getHalfHeight();
      btVector3 onSegment(0, 0, 0);
      onSegment[axis] = std::clamp(p[axis], -hh, hh);
      return std::max((p - onSegment).length() - capsule->getRadius(), 0.0f);
    }
    default:
      return std::numeric_limits<float>::infinity();
  }
}

}  // namespace engine::physics_detail
