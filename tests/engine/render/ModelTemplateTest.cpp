// Models loaded as templates build their node trees headless, with renderers
// on the mesh nodes bound to the copy's own joints.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/anim/BlendShapeSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderCollect.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/ComponentFixture.h"

namespace engine {
namespace {

using ModelTemplateTest = testing::ComponentTest;

// Gives null when the template does not load, so callers assert on the result before using it.
GameObject* Spawn(const std::string& path) {
  auto t = Resources::Load<Template>(path);
  return t ? t->Instantiate() : nullptr;
}

TEST_F(ModelTemplateTest, CopyIsTheModelsOneRootNodeWithNamesKept) {
  GameObject* go = Spawn("Models/Test/rig");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name(), "Armature");
  Transform* t = go->transform();
  // These paths are relative to the root, which is itself the model's "Armature" node; no extra
  // wrapper stands above it as in the next test.
  ASSERT_NE(t->Find("Hips/Head"), nullptr);
  ASSERT_NE(t->Find("quon_face"), nullptr);
  ASSERT_NE(t->Find("Hips/gun"), nullptr);
  EXPECT_EQ(t->Find("Hips")->localPosition().y, 1.0f);
}

TEST_F(ModelTemplateTest, SeveralRootsGoUnderARootNamedAfterTheFile) {
  ModelData m = testing::RigModel();
  m.nodes[0].position = {0, 0, 1};  // a moved root is kept as a node of its own
  ASSERT_EQ(SaveGltf(m, Dir() + "/Models/Test/moved.glb"), "");
  GameObject* go = Spawn("Models/Test/moved");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name(), "moved");
  ASSERT_NE(go->transform()->Find("Armature/quon_face"), nullptr);
  auto* face = go->transform()->FindDeep("quon_face")->gameObject()->GetComponent<SkinnedMeshRenderer>();
  // The root bone is the top of the whole copy, not the "Armature" node, which is now a child with
  // its own offset of one unit along z.
  EXPECT_EQ(face->rootBone(), go->transform());
  EXPECT_EQ(face->bones().at(0), go->transform()->Find("Armature/Hips"));
}

TEST_F(ModelTemplateTest, MeshNodesCarryTheMatchingRenderer) {
  GameObject* go = Spawn("Models/Test/rig");
  ASSERT_NE(go, nullptr);
  auto* face = go->transform()->FindDeep("quon_face")->gameObject()->GetComponent<SkinnedMeshRenderer>();
  auto* gun = go->transform()->FindDeep("gun")->gameObject()->GetComponent<MeshRenderer>();
  ASSERT_NE(face, nullptr);
  ASSERT_NE(gun, nullptr);
  // A non-null MeshRenderer pointer does not prove that the gun is unskinned, so the cast to the
  // skinned type has to fail as well.
  EXPECT_EQ(dynamic_cast<SkinnedMeshRenderer*>(gun), nullptr);
  EXPECT_EQ(gun->meshData()->name, "gun");
  EXPECT_EQ(face->meshData()->name, "quon_face");
}

TEST_F(ModelTemplateTest, BonesAreTheJointsOfTheSameCopy) {
  GameObject* a = Spawn("Models/Test/rig");
  // The second copy puts nodes with the same names in the scene. The bones of the first must still
  // point into its own tree, in the joint order Hips, Head.
  GameObject* b = Spawn("Models/Test/rig");
  ASSERT_TRUE(a && b);
  auto* face = a->transform()->FindDeep("quon_face")->gameObject()->GetComponent<SkinnedMeshRenderer>();
  const auto& bones = face->bones();
  ASSERT_EQ(bones.size(), 2u);
  EXPECT_EQ(bones[0], a->transform()->Find("Hips"));
  EXPECT_EQ(bones[1], a->transform()->Find("Hips/Head"));
  EXPECT_EQ(face->rootBone(), a->transform());
}

TEST_F(ModelTemplateTest, PosingAJointMovesTheBoneMatrixFromBindPose) {
  GameObject* go = Spawn("Models/Test/rig");
  ASSERT_NE(go, nullptr);
  // Moves the whole copy before the first draw, so that its placement and its pose can be told
  // apart: the 5 must show up in `model`.
  go->transform()->set_position({5, 0, 0});
  auto* face = go->transform()->FindDeep("quon_face")->gameObject()->GetComponent<SkinnedMeshRenderer>();
  Matrix4x4 model;
  std::vector<Matrix4x4> bones;
  std::vector<float> weights;
  // PrepareDraw fills all three outputs: the model matrix, one matrix per bone and one weight per
  // blend shape. In at(row, column), column 3 holds the translation.
  ASSERT_TRUE(face->PrepareDraw(model, bones, weights));
  ASSERT_EQ(bones.size(), 2u);
  // At bind pose the bone matrices are the identity; the copy's placement is in `model`.
  EXPECT_NEAR(bones[1].at(1, 3), 0.0f, 1e-5f);
  EXPECT_NEAR(model.at(0, 3), 5.0f, 1e-5f);
  // The bone matrix measures the change from bind pose, not the position. Moving Head to a local y
  // of 0.75 yields 0.25, so its bind height above Hips is 0.5. Hips is not moved and keeps a zero
  // offset.
  go->transform()->Find("Hips/Head")->set_localPosition({0, 0.75f, 0});
  ASSERT_TRUE(face->PrepareDraw(model, bones, weights));
  EXPECT_NEAR(bones[1].at(1, 3), 0.25f, 1e-5f);
  EXPECT_NEAR(bones[0].at(1, 3), 0.0f, 1e-5f);
}

TEST_F(ModelTemplateTest, BlendShapesByNameAndIndex) {
  GameObject* go = Spawn("Models/Test/rig");
  auto* face = go->transform()->FindDeep("quon_face")->gameObject()->GetComponent<SkinnedMeshRenderer>();
  EXPECT_EQ(face->blendShapeCount(), 2);
  EXPECT_EQ(face->GetBlendShapeIndex("mouth_a"), 1);
  EXPECT_EQ(face->GetBlendShapeIndex("nope"), -1);
  face->SetBlendShapeWeight(1, 50);
  face->SetBlendShapeWeight(7, 50);  // out of range: ignored
  EXPECT_EQ(face->GetBlendShapeWeight(1), 50);
  EXPECT_EQ(face->GetBlendShapeWeight(7), 0);
  Matrix4x4 model;
  std::vector<Matrix4x4> bones;
  std::vector<float> weights;
  face->PrepareDraw(model, bones, weights);
  // Weights are set on a scale of 0 to 100 and handed to the draw as 0 to 1, so 50 becomes 0.5.
  // The ignored write to index 7 does not lengthen the list.
  EXPECT_EQ(weights, (std::vector<float>{0.0f, 0.5f}));
}

TEST_F(ModelTemplateTest, BlendShapeSourceDrivesOnlyTheShapesItKnows) {
  GameObject* go = Spawn("Models/Test/rig");
  auto* face = go->transform()->FindDeep("quon_face")->gameObject()->GetComponent<SkinnedMeshRenderer>();
  face->SetBlendShapeWeight(1, 30);
  // The source is static and so shared by every skinned renderer. It answers with a fraction, or
  // with nullopt to leave a shape as it was.
  SkinnedMeshRenderer::SetBlendShapeSource(
      [](const SkinnedMeshRenderer&, std::string_view shape) -> std::optional<float> {
        if (shape == "eye_close") return 1.0f;
        return std::nullopt;
      });
  Matrix4x4 model;
  std::vector<Matrix4x4> bones;
  std::vector<float> weights;
  face->PrepareDraw(model, bones, weights);
  // Cleared before the expectations, so that the callback cannot leak into later tests. The
  // weights stay readable because PrepareDraw stored them in the renderer: 1.0 became 100, and the
  // shape without an answer kept its 30.
  SkinnedMeshRenderer::SetBlendShapeSource(nullptr);
  EXPECT_EQ(face->GetBlendShapeWeight(0), 100);
  EXPECT_EQ(face->GetBlendShapeWeight(1), 30);
}

// Stands in for the Animator: drives "mouth_a" only.
class MouthSource : public Behaviour, public BlendShapeSource {
  ENGINE_COMPONENT(MouthSource)
 public:
  std::optional<float> GetBlendShapeWeight(std::string_view shape) const override {
    if (shape == "mouth_a") return 0.75f;
    return std::nullopt;
  }
  // Returns a reference to a member, so the list lives as long as the component. Its value has to
  // agree with the lookup by name above.
  const std::vector<BlendShapeWeight>& blendShapeWeights() const override { return weights; }
  std::vector<BlendShapeWeight> weights{{"mouth_a", 0.75f}};
};

TEST_F(ModelTemplateTest, FaceFollowsTheBlendShapeSourceAboveIt) {
  GameObject* go = Spawn("Models/Test/rig");
  // The source sits on the root while the face is a child node, so the renderer has to find it
  // further up the tree.
  go->AddComponent<MouthSource>();
  auto* face = go->transform()->FindDeep("quon_face")->gameObject()->GetComponent<SkinnedMeshRenderer>();
  face->SetBlendShapeWeight(0, 40);
  RenderFrame f;
  // Collecting the frame is what pulls the weights in; no PrepareDraw call is made here. The 0.75
  // for "mouth_a" becomes 75 at index 1, while the shape the source does not know keeps its 40.
  // The two meshes are the face and the gun.
  CollectRenderFrame(f);
  EXPECT_EQ(face->GetBlendShapeWeight(1), 75);
  EXPECT_EQ(face->GetBlendShapeWeight(0), 40);
  ASSERT_EQ(f.meshes.size(), 2u);
}

TEST_F(ModelTemplateTest, OwnMaterialLeavesOtherCopiesAlone) {
  GameObject* a = Spawn("Models/Test/rig");
  GameObject* b = Spawn("Models/Test/rig");
  auto* ga = a->transform()->FindDeep("gun")->gameObject()->GetComponent<MeshRenderer>();
  auto* gb = b->transform()->FindDeep("gun")->gameObject()->GetComponent<MeshRenderer>();
  EXPECT_EQ(ga->sharedMaterial(), gb->sharedMaterial());
  // The copies share one material until material() is called, which gives this renderer its own.
  // Later calls must return that same one, or the values set here would be lost before they are
  // read back.
  ga->material()->SetFloat("_Alpha", 0.25f);
  ga->material()->SetColor("_LineColor", Color::white());
  ga->material()->SetFloat("_Custom", 3);
  EXPECT_EQ(ga->material()->GetFloat("_Alpha"), 0.25f);
  EXPECT_EQ(ga->material()->GetColor("_LineColor"), Color::white());
  EXPECT_EQ(ga->material()->GetFloat("_Custom"), 3);
  EXPECT_EQ(ga->drawMaterial(), ga->material());
  // The other copy still draws with the values from the model file: alpha 1 and a blue of 0.9.
  EXPECT_EQ(gb->drawMaterial()->GetFloat("_Alpha"), 1.0f);
  EXPECT_NEAR(gb->drawMaterial()->color().b, 0.9f, 1e-6f);
}

TEST_F(ModelTemplateTest, MissingModelLoadsAsNull) {
  EXPECT_EQ(Resources::Load<Template>("Models/Test/none"), nullptr);
}

// The inner braces destroy the stream, which flushes and closes the file before Load opens it.
TEST_F(ModelTemplateTest, UnreadableModelFileIsReportedByNameAndLoadsAsNull) {
  { std::ofstream(Dir() + "/Models/Test/bad.glb") << "not a model"; }
  LogCapture log;
  EXPECT_EQ(Resources::Load<Template>("Models/Test/bad"), nullptr);
  EXPECT_TRUE(log.Contains("bad.glb"));
}

TEST_F(ModelTemplateTest, BrokenRendererReferencesAreReportedOnceAndDrawNothing) {
  auto t = Template::Parse(R"({"name": "Broken", "children": [
    {"name": "A", "components": [{"type": "MeshRenderer", "model": "Models/Test/none"}]},
    {"name": "B", "components": [{"type": "MeshRenderer", "model": "Models/Test/rig", "mesh": 9}]}]})",
                           "broken");
  ASSERT_NE(t, nullptr);
  LogCapture log;
  // Instantiation succeeds even though one component names a missing model and the other asks for
  // mesh 9 of a model without one. The faults show up as log lines and not as a null object.
  ASSERT_NE(t->Instantiate(), nullptr);
  RenderFrame f;
  CollectRenderFrame(f);
  // Collects a second time because a broken renderer is visited every frame; the counts of one
  // below prove that the message is not repeated.
  CollectRenderFrame(f);
  EXPECT_TRUE(f.meshes.empty());
  EXPECT_EQ(log.Count("Models/Test/none"), 1u);
  EXPECT_EQ(log.Count("has no mesh 9"), 1u);
}

TEST_F(ModelTemplateTest, SceneDocumentsNestModelsAsTemplates) {
  const char* doc = R"({"name": "Player", "position": [1, 0, 2],
    "children": [{"template": "Models/Test/rig", "name": "Body"}]})";
  std::vector<std::string> errors;
  auto t = Template::Parse(doc, "test", &errors);
  ASSERT_NE(t, nullptr);
  GameObject* go = t->Instantiate(nullptr, &errors);
  ASSERT_NE(go, nullptr) << (errors.empty() ? "" : errors[0]);
  // The name in the document replaces the model's own root name, so the path starts at "Body" and
  // not at "Armature".
  EXPECT_NE(go->transform()->Find("Body/quon_face"), nullptr);
}

}  // namespace
}  // namespace engine
