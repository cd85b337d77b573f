#pragma once
// Position, rotation and scale in a parent-child hierarchy. World values are
// derived from the chain of parents on demand; children keep their order.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform final : public Component {
  ENGINE_COMPONENT(Transform)
 public:
  Vector3 localPosition() const { return _localPosition; }
  Quaternion localRotation() const { return _localRotation; }
  Vector3 localScale() const { return _localScale; }
  void set_localPosition(Vector3 p) { _localPosition = p; }
  void set_localRotation(Quaternion q) { _localRotation = q.normalized(); }
  void set_localScale(Vector3 s) { _localScale = s; }
  Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
  void set_localEulerAngles(Vector3 e) { _localRotation = Quaternion::Euler(e); }

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void set_position(Vector3 p);
  void set_rotation(Quaternion q);
  void set_eulerAngles(Vector3 e) { set_rotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q) {
    set_position(p);
    set_rotation(q);
  }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void set_forward(Vector3 f) { set_rotation(Quaternion::LookRotation(f)); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return rotation().inverse() * world; }
  Matrix4x4 localToWorldMatrix() const;

  void Translate(Vector3 delta, bool worldSpace = false);
  void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
  void LookAt(Vector3 worldPoint, Vector3 up = Vector3::up());

  Transform* parent() const { return _parent; }
  Transform* root();
  // Keeps the world pose by default; with worldPositionStays false the local
  // values stay and the world pose follows the new parent.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const { return _children.at(index); }
  const std::vector<Transform*>& children() const { return _children; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Transform* ancestor) const;
  // Direct child by name, or a path "a/b/c" of child names.
  Transform* Find(std::string_view path) const;
  // Any descendant by name, depth first, inactive ones included.
  Transform* FindDeep(std::string_view name) const;

  void Serialize(Archive& ar) override;

 private:
  friend class World;
  friend class TemplateCopier;
  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale = Vector3::one();
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
};

}  // namespace engine
