/*
 * Keeps one asset per key in a process-wide map. Get() and Primitive() look there first and on a
 * miss build the data and wrap it with its materials. Callers receive the same pointer while the
 * entry stays, which is how renderers of one model come to share materials. Failures are not kept,
 * so the next call tries again. Clear() drops only the map's references; assets held elsewhere
 * live on.
 */
#include "engine/render/ModelAssets.h"

#include <map>

#include "engine/core/Resources.h"
#include "engine/model/ModelResources.h"

namespace engine {

namespace {

// Built on the first call, so it does not depend on the order in which static objects are
// initialised.
std::map<std::string, std::shared_ptr<const ModelAsset>>& Cache() {
  static std::map<std::string, std::shared_ptr<const ModelAsset>> c;
  return c;
}

std::shared_ptr<ModelAsset> Wrap(const std::string& path, std::shared_ptr<const ModelData> data) {
  auto a = std::make_shared<ModelAsset>();
  a->path = path;
  a->data = std::move(data);
  // One material per entry in the same order, so a mesh's material number can index this list
  // directly.
  for (const MaterialData& m : a->data->materials) a->materials.push_back(std::make_shared<Material>(m));
  a->fallbackMaterial = std::make_shared<Material>(MaterialData{});
  return a;
}

MeshData QuadMesh() {
  MeshData m;
  m.name = "Quad";
  // Clockwise from the front (-z side): top-left, top-right, bottom-right, bottom-left.
  m.positions = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}};
  m.normals.assign(4, Vector3{0, 0, -1});
  // v grows downwards: the top-left corner is (0, 0) and the bottom-right (1, 1).
  m.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m.indices = {0, 1, 2, 0, 2, 3};
  m.material = 0;
  return m;
}

MeshData CubeMesh() {
  MeshData m;
  m.name = "Cube";
  const Vector3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vector3& f : n) {
    // Two axes across the face, picked so the corners run clockwise seen from outside.
    Vector3 a = std::abs(f.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
    // For the face (0, 0, -1), a is (0, 1, 0) and b comes out as (1, 0, 0), so the corners run
    // top-left, top-right, bottom-right, bottom-left as in the quad. The y faces need another a,
    // because one parallel to f would make the cross product zero.
    Vector3 b = Vector3::Cross(f, a);
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    const Vector3 c = f * 0.5f;
    m.positions.push_back(c + (a - b) * 0.5f);
    m.positions.push_back(c + (a + b) * 0.5f);
    m.positions.push_back(c + (b - a) * 0.5f);
    m.positions.push_back(c - (a + b) * 0.5f);
    for (int i = 0; i < 4; ++i) m.normals.push_back(f);
    m.uvs.insert(m.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Faces share no corners, so each keeps its flat normal: the second face uses 4, 5, 6, 4, 6,
    // 7, and the cube has 24 vertices.
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  m.material = 0;
  return m;
}

}  // namespace

std::shared_ptr<Material> ModelAsset::MaterialOf(int meshIndex) const {
  if (!data || meshIndex < 0 || meshIndex >= static_cast<int>(data->meshes.size())) return fallbackMaterial;
  const int mat = data->meshes[meshIndex].material;
  if (mat < 0 || mat >= static_cast<int>(materials.size())) return fallbackMaterial;
  return materials[mat];
}

std::shared_ptr<const ModelAsset> ModelAssets::Get(const std::string& path) {
  // Indexing the map creates an empty entry on a miss. The reference stays valid if other entries
  // are added meanwhile, but a failed load erases the entry, after which slot must not be touched.
  auto& slot = Cache()[path];
  if (slot) return slot;
  RegisterModelLoader();
  auto data = Resources::Load<ModelData>(path);
  if (!data) {
    Cache().erase(path);
    return nullptr;
  }
  slot = Wrap(path, std::move(data));
  return slot;
}

std::shared_ptr<const ModelAsset> ModelAssets::Primitive(const std::string& name) {
  // The prefix keeps the primitive "Quad" apart from a model whose path is "Quad".
  const std::string key = "<primitive>/" + name;
  auto& slot = Cache()[key];
  if (slot) return slot;
  auto data = std::make_shared<ModelData>();
  data->name = name;
  if (name == "Quad")
    data->meshes.push_back(QuadMesh());
  else if (name == "Cube")
    data->meshes.push_back(CubeMesh());
  else {
    Cache().erase(key);
    return nullptr;
  }
  MaterialData mat;
  mat.name = name;
  mat.lineWidth = 0;
  mat.doubleSided = name == "Quad";  // a flat screen is seen from either side
  // The only entry, matching the material number 0 set on the built-in meshes.
  data->materials.push_back(mat);
  slot = Wrap(key, std::move(data));
  return slot;
}

void ModelAssets::Clear() { Cache().clear(); }

}  // namespace engine
