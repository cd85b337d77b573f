// The generated models the game depends on by name: part paths, bone names
// shared between parts, the face's blend shapes, and repeatable output.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/anim/Skeletons.h"
#include "engine/model/Gltf.h"
#include "tests/engine/model/TempDir.h"
#include "tools/modelgen/Catalogue.h"

namespace {

using namespace engine;
using model_test::TempDir;

// Checks the generated model catalogue in memory and, where the file matters, through SaveGltf and
// LoadGltf. All() builds the catalogue once, on first use, and the tests share that one const
// copy, so none of them relies on another having run first. Find() looks a model up by path, and
// Face() goes from the body through its face node to the mesh; both hand out addresses inside the
// shared copy. Tests of skeletons, palettes, ink lines and bind matrices walk the whole catalogue
// and pick models by path prefix where a rule covers only players or enemies.
const std::vector<modelgen::GeneratedModel>& All() {
  static const std::vector<modelgen::GeneratedModel> all = modelgen::BuildAllModels();
  return all;
}

// Null when no model has exactly this path. If a path were repeated, the first model in catalogue
// order would win.
const ModelData* Find(const std::string& path) {
  for (const auto& m : All())
    if (m.path == path) return &m.model;
  return nullptr;
}

TEST(GeneratedModels, StartUpPartsExistAtTheirPaths) {
  // The heroine on the stage and in menus: body 0, hair 1, top 1, bottom 1, gun 1.
  for (const char* path :
       {"Models/Player/Body/body0000.glb", "Models/Player/Hair/hair0001.glb", "Models/Player/Top/top0001.glb",
        "Models/Player/Bottom/bottom0001.glb", "Models/Player/Gun/gun0001.glb"})
    EXPECT_NE(Find(path), nullptr) << path;
  // The id is padded to four digits: 12 becomes 0012.
  EXPECT_EQ(modelgen::PlayerPartPath("Top", 12), "Models/Player/Top/top0012.glb");
}

TEST(GeneratedModels, EveryDressIdExistsForHairTopAndBottom) {
  for (const char* part : {"Hair", "Top", "Bottom"})
    for (int id = 1; id <= modelgen::kDressIds; ++id)
      EXPECT_NE(Find(modelgen::PlayerPartPath(part, id)), nullptr) << part << " " << id;
}

// Names come back in joint order, unsorted, because vertices refer to joints by their place in
// this list. Only the first skin is read. A model without a skin gives an empty list, which then
// fails the comparison with a real skeleton.
std::vector<std::string> SkinBoneNames(const ModelData& m) {
  std::vector<std::string> names;
  if (m.skins.empty()) return names;
  for (int j : m.skins[0].joints) names.push_back(m.nodes[j].name);
  return names;
}

TEST(GeneratedModels, PartsShareTheBodySkeleton) {
  const ModelData* body = Find("Models/Player/Body/body0000.glb");
  ASSERT_NE(body, nullptr);
  const std::vector<std::string> bones = SkinBoneNames(*body);
  // Must stop the test on a mismatch, since the next loop indexes both lists with one counter.
  ASSERT_EQ(bones.size(), kHumanoidSkeleton.size());
  for (size_t i = 0; i < bones.size(); ++i) EXPECT_EQ(bones[i], kHumanoidSkeleton[i].name);
  for (const auto& m : All()) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The guns are under this folder too and must carry the full body skeleton.
    if (m.path.rfind("Models/Player/", 0) != 0) continue;
    EXPECT_EQ(SkinBoneNames(m.model), bones) << m.path;
    for (const MeshData& mesh : m.model.meshes) EXPECT_TRUE(mesh.skinned()) << m.path << " " << mesh.name;
  }
}

// FindNode gives a negative index for an unknown name; at() turns that into a thrown
// std::out_of_range instead of a wrong mesh.
const MeshData& Face() {
  const ModelData* body = Find("Models/Player/Body/body0000.glb");
  const int node = body->FindNode(modelgen::kFaceMeshName);
  return body->meshes.at(body->nodes.at(node).mesh);
}

TEST(GeneratedFace, HasTheBlendShapesInKeyOrder) {
  const MeshData& face = Face();
  // Names are compared by position, so the right 26 names in another order still fail. The count
  // is asserted first to keep the loop inside the list.
  ASSERT_EQ(face.morphTargets.size(), 26u);
  for (size_t i = 0; i < 26; ++i) EXPECT_EQ(face.morphTargets[i].name, modelgen::kFaceShapeKeys[i]) << i;
}

TEST(GeneratedFace, EveryShapeVisiblyMovesTheFaceAndShapesDiffer) {
  const MeshData& face = Face();
  std::set<std::vector<float>> seen;
  for (const MorphTargetData& t : face.morphTargets) {
    ASSERT_EQ(t.positionDeltas.size(), face.vertexCount());
    float largest = 0;
    std::vector<float> signature;
    for (const Vector3& d : t.positionDeltas) {
      largest = std::max(largest, d.magnitude());
      // Reduces a delta to one number in thousandths of a unit, so that float noise does not make
      // two equal shapes look different. A delta of (0.004, 0.002) gives 4 + 2 * 7 = 18; the
      // factor 7 keeps x and y from simply swapping. Depth is left out, so shapes that differ only
      // in z count as repeats.
      signature.push_back(std::round(d.x * 1000) + std::round(d.y * 1000) * 7);
    }
    // Half a centimetre on a head 0.7 units wide shows at phone size.
    EXPECT_GT(largest, 0.005f) << t.name;
    EXPECT_TRUE(seen.insert(signature).second) << t.name << " repeats another shape";
  }
}

TEST(GeneratedFace, SurvivesTheFileWithItsDeltas) {
  TempDir dir;
  const std::string path = dir.File("body.glb");
  // The body is built anew here while the expected deltas come from the shared catalogue, so this
  // also relies on the generator giving the same body twice.
  ASSERT_EQ(SaveGltf(modelgen::BuildBody(0), path), "");
  const ModelLoadResult r = LoadGltf(path);
  ASSERT_TRUE(r.ok()) << r.error;
  const int node = r.model.FindNode("quon_face");
  ASSERT_GE(node, 0);
  const MeshData& loaded = r.model.meshes.at(r.model.nodes[node].mesh);
  const MeshData& original = Face();
  ASSERT_EQ(loaded.morphTargets.size(), 26u);
  // Only the first shape is compared, in x and y; for the others the count alone is checked.
  const auto& blink = loaded.morphTargets[0].positionDeltas;
  for (size_t v = 0; v < blink.size(); ++v) {
    EXPECT_NEAR(blink[v].x, original.morphTargets[0].positionDeltas[v].x, 1e-6f);
    EXPECT_NEAR(blink[v].y, original.morphTargets[0].positionDeltas[v].y, 1e-6f);
  }
}

TEST(GeneratedModels, EnemiesUseTheEnemyRigAndDifferInColour) {
  // Maps each set of colours to the first enemy that used it, so a failure can name both models.
  std::map<std::vector<uint32_t>, std::string> palettes;
  int kinds = 0;
  for (const auto& m : All()) {
    if (m.path.rfind("Models/Enemy/", 0) != 0) continue;
    ++kinds;
    const std::vector<std::string> bones = SkinBoneNames(m.model);
    ASSERT_EQ(bones.size(), kEnemySkeleton.size()) << m.path;
    for (size_t i = 0; i < bones.size(); ++i) EXPECT_EQ(bones[i], kEnemySkeleton[i].name);
    // Each vertex colour is packed as 0xRRGGBB with its channels cut to whole numbers: (1, 0.5, 0)
    // gives 255, 127, 0, which is 0xFF7F00. The set sorts and drops repeats, so neither vertex
    // order nor the amount of a colour affects the key.
    std::set<uint32_t> colours;
    for (const MeshData& mesh : m.model.meshes)
      for (const Color& c : mesh.colors)
        colours.insert(static_cast<uint32_t>(c.r * 255) << 16 | static_cast<uint32_t>(c.g * 255) << 8 |
                       static_cast<uint32_t>(c.b * 255));
    const std::vector<uint32_t> key(colours.begin(), colours.end());
    // On a repeated key emplace leaves the old entry alone and returns it, so it->second is the
    // earlier enemy's path.
    auto [it, fresh] = palettes.emplace(key, m.path);
    EXPECT_TRUE(fresh) << m.path << " is coloured exactly like " << it->second;
  }
  // Without this floor the test would pass if the path prefix matched nothing.
  EXPECT_GE(kinds, 12);
}

// An ink line is the body's hull drawn after it; behind a see-through body it
// shows through whole, and the pale ghosts played as black blots.
TEST(GeneratedModels, NothingSeeThroughHasAnInkLine) {
  for (const auto& m : All())
    for (const MaterialData& mat : m.model.materials) {
      if (!mat.transparent) continue;
      EXPECT_EQ(mat.lineWidth, 0.0f) << m.path << " material " << mat.name;
    }
}

// At rest every bone's world matrix times its inverse bind matrix is the identity,
// so an unposed skinned mesh draws exactly where it was built.
TEST(GeneratedModels, InverseBindMatricesUndoTheRestPose) {
  for (const auto& m : All()) {
    const ModelData& md = m.model;
    std::vector<Matrix4x4> world(md.nodes.size());
    for (size_t i = 0; i < md.nodes.size(); ++i) {
      const NodeData& n = md.nodes[i];
      const Matrix4x4 local = Matrix4x4::TRS(n.position, n.rotation, n.scale);
      // One pass is enough only because parents stand before their children in the node list:
      // world[n.parent] must already be filled when the child is reached.
      world[i] = n.parent < 0 ? local : world[n.parent] * local;
    }
    for (const SkinData& skin : md.skins)
      for (size_t j = 0; j < skin.joints.size(); ++j) {
        const Matrix4x4 r = world[skin.joints[j]] * skin.inverseBindMatrices[j];
        for (int k = 0; k < 16; ++k)
          ASSERT_NEAR(r.m[k], Matrix4x4::identity().m[k], 1e-5f)
              << m.path << " joint " << md.nodes[skin.joints[j]].name;
      }
  }
}

TEST(GeneratedModels, GoalHasTwoGates) {
  const ModelData* goal = Find("Models/Stage/GoalObject.glb");
  ASSERT_NE(goal, nullptr);
  for (const char* gate : {"GateL", "GateR"}) {
    const int n = goal->FindNode(gate);
    ASSERT_GE(n, 0) << gate;
    bool hasMesh = false;
    // Only a direct child of the gate counts; a mesh on the gate node itself would not satisfy
    // this.
    for (const NodeData& child : goal->nodes) hasMesh |= child.parent == n && child.mesh >= 0;
    EXPECT_TRUE(hasMesh) << gate << " must carry its own mesh so it can swing";
  }
}

TEST(GeneratedModels, PathsAreUniqueAndEveryModelSavesAndLoads) {
  TempDir dir;
  std::set<std::string> paths;
  for (const auto& m : All()) {
    EXPECT_TRUE(paths.insert(m.path).second) << m.path;
    // The same file is overwritten for each model, so the folder holds one model at a time.
    const std::string file = dir.File("m.glb");
    ASSERT_EQ(SaveGltf(m.model, file), "") << m.path;
    const ModelLoadResult r = LoadGltf(file);
    ASSERT_TRUE(r.ok()) << m.path << ": " << r.error;
    EXPECT_EQ(r.model.meshes.size(), m.model.meshes.size()) << m.path;
  }
}

TEST(GeneratedModels, OutputIsTheSameEveryRun) {
  TempDir dir;
  const auto again = modelgen::BuildAllModels();
  ASSERT_EQ(again.size(), All().size());
  // Saves every ninth model (0, 9, 18 and so on) from both builds and compares the files byte for
  // byte. The size check above keeps the index valid in both lists.
  for (size_t i = 0; i < again.size(); i += 9) {
    ASSERT_EQ(SaveGltf(All()[i].model, dir.File("a.glb")), "");
    ASSERT_EQ(SaveGltf(again[i].model, dir.File("b.glb")), "");
    EXPECT_EQ(model_test::ReadBytes(dir.File("a.glb")), model_test::ReadBytes(dir.File("b.glb"))) << again[i].path;
  }
}

}  // namespace
