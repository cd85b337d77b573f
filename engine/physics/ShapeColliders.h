#pragma once
// The collider shapes: box, sphere, capsule and static triangle meshes.

#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  ENGINE_COMPONENT(BoxCollider)
 public:
  Vector3 size() const { return _size; }  // local units, full edge lengths
  void set_size(Vector3 s);
  void Serialize(Archive& ar) override;

 protected:
  void FillShape(ColliderDef& def) const override;

 private:
  Vector3 _size = Vector3::one();
};

class SphereCollider : public Collider {
  ENGINE_COMPONENT(SphereCollider)
 public:
  float radius() const { return _radius; }  // local units
  void set_radius(float r);
  void Serialize(Archive& ar) override;

 protected:
  void FillShape(ColliderDef& def) const override;

 private:
  float _radius = 0.5f;
};

class CapsuleCollider : public Collider {
  ENGINE_COMPONENT(CapsuleCollider)
 public:
  float radius() const { return _radius; }  // local units
  void set_radius(float r);
  float height() const { return _height; }  // tip to tip, local units
  void set_height(float h);
  int direction() const { return _direction; }  // axis: 0 = x, 1 = y, 2 = z
  void set_direction(int d);
  void Serialize(Archive& ar) override;

 protected:
  void FillShape(ColliderDef& def) const override;

 private:
  float _radius = 0.5f;
  float _height = 2.0f;
  int _direction = 1;
};

// Floors and walls built from models: triangles handed over in code. Never
// joins a body; a mesh collider on a Rigidbody's object stays static.
class MeshCollider : public Collider {
  ENGINE_COMPONENT(MeshCollider)
 public:
  void SetMesh(std::shared_ptr<const TriangleMesh> mesh);
  const std::shared_ptr<const TriangleMesh>& mesh() const { return _mesh; }

 protected:
  void FillShape(ColliderDef& def) const override;

 private:
  std::shared_ptr<const TriangleMesh> _mesh;
};

}  // namespace engine
