/*
 * Each collider type holds its dimensions in local units and copies them into a ColliderDef
 * through FillShape. The number setters mark the shape dirty only when the value differs. SetMesh
 * marks it on every call, even for the same mesh.
 */
#include "engine/physics/ShapeColliders.h"

#include <algorithm>

namespace engine {

void BoxCollider::set_size(Vector3 s) {
  if (_size == s) return;
  _size = s;
  MarkShapeDirty();
}

void BoxCollider::Serialize(Archive& ar) {
  Collider::Serialize(ar);
  ar("size", _size);
}

void BoxCollider::FillShape(ColliderDef& def) const {
  def.shape = ColliderShape::Box;
  // Half extents are measured from the centre: size (2, 1, 4) gives (1, 0.5, 2).
  def.halfExtents = _size * 0.5f;
}

void SphereCollider::set_radius(float r) {
  if (_radius == r) return;
  _radius = r;
  MarkShapeDirty();
}

void SphereCollider::Serialize(Archive& ar) {
  Collider::Serialize(ar);
  ar("radius", _radius);
}

void SphereCollider::FillShape(ColliderDef& def) const {
  def.shape = ColliderShape::Sphere;
  def.radius = _radius;
}

void CapsuleCollider::set_radius(float r) {
  if (_radius == r) return;
  _radius = r;
  MarkShapeDirty();
}

void CapsuleCollider::set_height(float h) {
  if (_height == h) return;
  _height = h;
  MarkShapeDirty();
}

void CapsuleCollider::set_direction(int d) {
  // Clamped before the comparison, so 5 on an axis already at 2 changes nothing.
  d = std::clamp(d, 0, 2);
  if (_direction == d) return;
  _direction = d;
  MarkShapeDirty();
}

void CapsuleCollider::Serialize(Archive& ar) {
  Collider::Serialize(ar);
  ar("radius", _radius)("height", _height)("direction", _direction);
  // Loading bypasses the setter's clamp, so a 3 is reported and replaced by 1, keeping the cast in
  // FillShape within 0 to 2.
  if (ar.IsReading() && (_direction < 0 || _direction > 2)) {
    ar.Fail("direction must be 0 (x), 1 (y) or 2 (z), found " + std::to_string(_direction));
    _direction = 1;
  }
}

void CapsuleCollider::FillShape(ColliderDef& def) const {
  def.shape = ColliderShape::Capsule;
  def.radius = _radius;
  def.height = _height;
  def.axis = static_cast<CapsuleAxis>(_direction);
}

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
  _mesh = std::move(mesh);
  MarkShapeDirty();
}

void MeshCollider::FillShape(ColliderDef& def) const {
  def.shape = ColliderShape::Mesh;
  def.mesh = _mesh;
}

}  // namespace engine
