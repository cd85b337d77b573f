/*
 * Stores only local position, rotation and scale and works out world values by walking up the
 * parents on each call, so a moved ancestor leaves nothing to refresh. World setters go the other
 * way and convert into the parent's space before storing. SetParent keeps both ends of the link,
 * the scene and the active state in step, and tells the World when the active state changes.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

// Multiplies the scales axis by axis and ignores rotations in between, so it is only approximate
// under rotated, unevenly scaled parents.
Vector3 Transform::lossyScale() const {
  Vector3 s = _localScale;
  for (Transform* p = _parent; p; p = p->_parent) s = Vector3::Scale(s, p->_localScale);
  return s;
}

Quaternion Transform::rotation() const {
  Quaternion q = _localRotation;
  for (Transform* p = _parent; p; p = p->_parent) q = p->_localRotation * q;
  return q;
}

// Each level scales, then rotates, then moves: (1, 0, 0) under scale 2 and position (3, 0, 0),
// unrotated, becomes (5, 0, 0).
Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = local;
  for (const Transform* t = this; t; t = t->_parent)
    p = t->_localPosition + t->_localRotation * Vector3::Scale(t->_localScale, p);
  return p;
}

Vector3 Transform::position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // The recursion undoes the outermost ancestor first, the reverse of TransformPoint.
  Vector3 p = _parent ? _parent->InverseTransformPoint(world) : world;
  p = _localRotation.inverse() * (p - _localPosition);
  // An axis scaled to zero cannot be undone; it yields 0 instead of a division by zero.
  auto inv = [](float s) { return s == 0.0f ? 0.0f : 1.0f / s; };
  return {p.x * inv(_localScale.x), p.y * inv(_localScale.y), p.z * inv(_localScale.z)};
}

void Transform::set_position(Vector3 p) { _localPosition = _parent ? _parent->InverseTransformPoint(p) : p; }

void Transform::set_rotation(Quaternion q) {
  _localRotation = (_parent ? _parent->rotation().inverse() * q : q).normalized();
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 m = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
  return _parent ? _parent->localToWorldMatrix() * m : m;
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
  set_position(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(Vector3 e, bool worldSpace) {
  Quaternion r = Quaternion::Euler(e);
  if (worldSpace)
    set_rotation(r * rotation());
  else
    _localRotation = (_localRotation * r).normalized();
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
  Vector3 d = worldPoint - position();
  // A point within about a millionth of a unit gives no usable direction, so the rotation stays.
  if (d.sqrMagnitude() > 1e-12f) set_rotation(Quaternion::LookRotation(d, up));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Parenting to itself or a descendant would close a loop, and the walks up the parents would
  // never end.
  if (parent == _parent || parent == this || (parent && parent->IsChildOf(this))) return;
  bool wasActive = gameObject()->activeInHierarchy();
  // The world pose is only needed to keep it (copies keep their local values).
  Vector3 wp, ws;
  Quaternion wr;
  if (worldPositionStays) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  if (_parent) std::erase(_parent->_children, this);
  _parent = parent;
  if (parent) {
    parent->_children.push_back(this);
    // A child follows its parent into the parent's scene.
    gameObject()->_scene = parent->gameObject()->_scene;
  }
  if (worldPositionStays) {
    // Runs after the link has changed, so the setters convert into the new parent's space.
    set_position(wp);
    set_rotation(wr);
    Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
    // A world scale of 6 under a parent scale of 2 becomes 3; with a parent scale of 0 the world
    // value is kept as it is.
    auto div = [](float a, float b) { return b == 0.0f ? a : a / b; };
    _localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  gameObject()->RefreshActiveInHierarchy();
  bool nowActive = gameObject()->activeInHierarchy();
  if (wasActive != nowActive) {
    auto& w = World::Get();
    nowActive ? w.OnHierarchyActivated(gameObject()) : w.OnHierarchyDeactivated(gameObject());
  }
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return 0;
  auto& c = _parent->_children;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& c = _parent->_children;
  std::erase(c, this);
  // Clamped after the removal: with four children, index 9 becomes 3, the last place.
  index = std::clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(_parent ? static_cast<int>(_parent->_children.size()) : 0); }

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == ancestor) return true;
  return false;
}

// Takes the first child that matches each part and never goes back to try a sibling of the same
// name. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->_children)
      if (c->name() == part) {
        next = c;
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

Transform* Transform::FindDeep(std::string_view name) const {
  for (Transform* c : _children) {
    if (c->name() == name) return c;
    if (Transform* t = c->FindDeep(name)) return t;
  }
  return nullptr;
}

void Transform::Serialize(Archive& ar) {
  ar("position", _localPosition);
  Vector3 euler = _localRotation.eulerAngles();
  ar("rotation", euler);
  // Only a read writes the angles back, so saving does not alter the stored rotation through the
  // conversion.
  if (ar.IsReading()) _localRotation = Quaternion::Euler(euler);
  ar("scale", _localScale);
}

}  // namespace engine
