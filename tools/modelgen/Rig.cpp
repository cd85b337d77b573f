/*
 * Turns the fixed bone tables into rigs and gathers nodes, meshes, materials and a skin into one
 * model. The constructor puts the root at node 0 and the toon material at index 0, which the other
 * calls use as defaults. AddRig must run before AddMesh for a skinned mesh, because AddMesh hands
 * it the skin index that AddRig stored.
 */
#include "tools/modelgen/Rig.h"

#include "engine/anim/Skeletons.h"

namespace modelgen {
namespace {

template <size_t N>
Rig FromBones(const std::array<SkeletonBone, N>& bones) {
  Rig r;
  for (const SkeletonBone& b : bones) {
    r.names.emplace_back(b.name);
    r.parents.push_back(b.parent);
    r.rest.push_back(b.restPosition);
    // Reads the parent's finished world position, so a bone must come after its parent in the
    // table.
    r.world.push_back(b.parent < 0 ? b.restPosition : r.world[b.parent] + b.restPosition);
  }
  return r;
}

}  // namespace

int Rig::Find(std::string_view name) const {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

Rig HumanoidRig() { return FromBones(kHumanoidSkeleton); }
Rig EnemyRig() { return FromBones(kEnemySkeleton); }

// Scaling both arrays alike keeps each world position equal to its parent's plus the rest offset.
Rig ScaledRig(Rig rig, float scale) {
  for (Vector3& v : rig.rest) v *= scale;
  for (Vector3& v : rig.world) v *= scale;
  return rig;
}

ModelAssembler::ModelAssembler(std::string name) {
  model_.name = name;
  NodeData root;
  root.name = std::move(name);
  model_.nodes.push_back(root);
  model_.materials.push_back(ToonMaterial("toon"));
}

void ModelAssembler::AddRig(const Rig& rig) {
  SkinData skin;
  skin.name = "skeleton";
  // Bone indices are shifted by the nodes already present: straight after construction first is 1,
  // so a bone with parent 2 hangs under node 3.
  const int first = static_cast<int>(model_.nodes.size());
  for (size_t i = 0; i < rig.names.size(); ++i) {
    NodeData n;
    n.name = rig.names[i];
    n.parent = rig.parents[i] < 0 ? 0 : first + rig.parents[i];
    n.position = rig.rest[i];
    model_.nodes.push_back(n);
    skin.joints.push_back(first + static_cast<int>(i));
    // With no rotation or scale at rest, negating the world position is the whole inverse.
    skin.inverseBindMatrices.push_back(Matrix4x4::TRS(-rig.world[i], Quaternion::identity(), Vector3::one()));
  }
  skin_ = static_cast<int>(model_.skins.size());
  model_.skins.push_back(std::move(skin));
}

int ModelAssembler::AddMaterial(MaterialData m) {
  model_.materials.push_back(std::move(m));
  return static_cast<int>(model_.materials.size() - 1);
}

int ModelAssembler::AddMesh(std::string nodeName, MeshData mesh, int material, int parent) {
  mesh.name = nodeName;
  mesh.material = material;
  NodeData n;
  n.name = std::move(nodeName);
  n.parent = parent < 0 ? 0 : parent;
  // The size before the push is the index the mesh will get.
  n.mesh = static_cast<int>(model_.meshes.size());
  n.skin = mesh.skinned() ? skin_ : -1;
  model_.meshes.push_back(std::move(mesh));
  model_.nodes.push_back(n);
  return static_cast<int>(model_.nodes.size() - 1);
}

int ModelAssembler::AddNode(std::string nodeName, Vector3 position, int parent) {
  NodeData n;
  n.name = std::move(nodeName);
  n.parent = parent < 0 ? 0 : parent;
  n.position = position;
  model_.nodes.push_back(n);
  return static_cast<int>(model_.nodes.size() - 1);
}

MaterialData ToonMaterial(std::string name, float lineWidth) {
  MaterialData m;
  m.name = std::move(name);
  m.lineWidth = lineWidth;
  m.lineColor = Color(0.12f, 0.08f, 0.1f, 1.0f);
  return m;
}

MaterialData GlowMaterial(std::string name, Color glow, bool transparent) {
  MaterialData m;
  m.name = std::move(name);
  m.toon = false;
  m.lineWidth = 0.0f;
  m.emissive = glow;
  m.transparent = transparent;
  // An opaque glow keeps the default alpha.
  if (transparent) m.baseColor.a = 0.6f;
  return m;
}

}  // namespace modelgen
