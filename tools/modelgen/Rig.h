#pragma once
// Skeleton and model assembly shared by every generated model.

#include <string>
#include <string_view>
#include <vector>

#include "engine/model/MeshBuilder.h"
#include "engine/model/ModelData.h"

namespace modelgen {

using namespace engine;

struct Rig {
  std::vector<std::string> names;
  std::vector<int> parents;
  std::vector<Vector3> rest;   // local offsets, units
  std::vector<Vector3> world;  // bind positions in model space (no rotations at rest)
  int Find(std::string_view name) const;
};

Rig HumanoidRig();
Rig EnemyRig();
// The same rig with every rest offset multiplied, for models built larger (bosses), so
// squash and turn pivots stay inside the bigger body.
Rig ScaledRig(Rig rig, float scale);

// A model under construction: a root node named after the model and one
// toon material painted by vertex colours.
class ModelAssembler {
 public:
  explicit ModelAssembler(std::string name);

  // Adds the rig's nodes under the root and a skin listing them in rig order.
  void AddRig(const Rig& rig);
  // Adds a material and returns its index.
  int AddMaterial(MaterialData m);
  // Adds a mesh node under `parent` (-1 = root); skinned to the rig when the mesh has joints.
  int AddMesh(std::string nodeName, MeshData mesh, int material = 0, int parent = -1);
  // Adds a plain node (a marker such as a gate or a muzzle) under `parent` (-1 = root).
  int AddNode(std::string nodeName, Vector3 position, int parent = -1);
  ModelData& model() { return model_; }
  ModelData Finish() { return std::move(model_); }

 private:
  ModelData model_;
  int skin_ = -1;
};

MaterialData ToonMaterial(std::string name, float lineWidth = 0.02f);
MaterialData GlowMaterial(std::string name, Color glow, bool transparent = false);

}  // namespace modelgen
