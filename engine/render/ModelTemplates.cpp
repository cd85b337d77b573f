/*
 * Turns a model's flat node list into a nested JSON document and has the template parser read it.
 * The registered loader gets the model from ModelAssets, ModelTemplateDocument() decides what the
 * copy's root is, and NodeDocument() descends from there by parent index. The document carries the
 * model's path and mesh numbers, not vertices, so the renderers made from it look up their mesh
 * themselves.
 */
#include "engine/render/ModelTemplates.h"

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/model/ModelResources.h"
#include "engine/render/ModelAssets.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

Json Floats(std::initializer_list<float> v) {
  Json a = Json::array();
  for (float f : v) a.push_back(f);
  return a;
}

// Counts the parents above a node: 0 for a root, 1 for its child. The parent chain must end in a
// negative index or the loop would not stop.
int Depth(const ModelData& m, int node) {
  int d = 0;
  for (int n = m.nodes[node].parent; n >= 0; n = m.nodes[n].parent) ++d;
  return d;
}

// `extraLevels`: levels between the model's own roots and the copy's root (0 or 1).
Json NodeDocument(const ModelData& m, int index, const std::string& path, int extraLevels, int rootNode) {
  const NodeData& n = m.nodes[index];
  Json j;
  j["name"] = n.name;
  j["position"] = Floats({n.position.x, n.position.y, n.position.z});
  // The rotation goes into the document as three Euler angles, not as a quaternion.
  const Vector3 e = n.rotation.eulerAngles();
  j["rotation"] = Floats({e.x, e.y, e.z});
  j["scale"] = Floats({n.scale.x, n.scale.y, n.scale.z});
  if (n.mesh >= 0 && n.mesh < static_cast<int>(m.meshes.size())) {
    const MeshData& mesh = m.meshes[n.mesh];
    Json c;
    const bool skinned = mesh.skinned() || !mesh.morphTargets.empty();
    c["type"] = skinned ? "SkinnedMeshRenderer" : "MeshRenderer";
    c["model"] = path;
    c["mesh"] = n.mesh;
    if (skinned) {
      c["skin"] = n.skin;
      // A node two levels below its model root gets 2 when that root is the copy's root, and 3
      // when an added root sits above it.
      c["rootLevels"] = Depth(m, index) + extraLevels;  // up to the copy's root
      c["rootNode"] = rootNode;
    }
    j["components"] = Json::array({c});
  }
  Json children = Json::array();
  // The search starts after the node itself, so it relies on parents coming before their children
  // in the list. Indices thus grow with each level, which also bounds the recursion.
  for (size_t i = index + 1; i < m.nodes.size(); ++i)
    if (m.nodes[i].parent == index)
      children.push_back(NodeDocument(m, static_cast<int>(i), path, extraLevels, rootNode));
  if (!children.empty()) j["children"] = std::move(children);
  return j;
}

std::string FileStem(const std::string& path) {
  // "Models/Player/Body/body0000" gives "body0000"; a path without a slash is returned whole.
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsIdentity(const NodeData& n) {
  return n.position == Vector3::zero() && n.rotation == Quaternion::identity() && n.scale == Vector3::one();
}

}  // namespace

std::string ModelTemplateDocument(const ModelData& model, const std::string& resourcePath) {
  // A model with one unmoved root node (the usual export) is copied as that
  // node, so names are not doubled ("body0000/body0000/Hips"); otherwise a
  // root named after the file holds the model's roots.
  int roots = 0, firstRoot = -1;
  for (size_t i = 0; i < model.nodes.size(); ++i)
    if (model.nodes[i].parent < 0 && roots++ == 0) firstRoot = static_cast<int>(i);
  // A root that is moved or carries a mesh does not qualify. It goes under the added root, where
  // its transform and renderer stay on a node of their own.
  if (roots == 1 && IsIdentity(model.nodes[firstRoot]) && model.nodes[firstRoot].mesh < 0)
    return NodeDocument(model, firstRoot, resourcePath, 0, firstRoot).dump();
  Json root;
  root["name"] = FileStem(resourcePath);
  Json children = Json::array();
  // The added root is one extra level and matches no model node, hence 1 and -1.
  for (size_t i = 0; i < model.nodes.size(); ++i)
    if (model.nodes[i].parent < 0) children.push_back(NodeDocument(model, static_cast<int>(i), resourcePath, 1, -1));
  root["children"] = std::move(children);
  return root.dump();
}

void RegisterModelTemplates() {
  // Later calls return at once, so the loader is registered a single time however many callers
  // ask.
  static bool done = false;
  if (done) return;
  done = true;
  Resources::RegisterLoader<Template>(
      {".glb", ".gltf"}, [](const std::string& file, const std::string& path) -> std::shared_ptr<Template> {
        // Uses the same path and cache as the renderers named in the document, so the model need
        // not be loaded again for them.
        auto asset = ModelAssets::Get(path);
        if (!asset) return nullptr;
        std::vector<std::string> errors;
        return Template::Parse(ModelTemplateDocument(*asset->data, path), file, &errors);
      });
}

}  // namespace engine
