// The heroine's model: parts by path, bones that follow the body, dress from
// skills and its count, facial presets and the animation wrapper.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/player/FacialPreset.h"
#include "game/player/ModelPartsInfo.h"
#include "tests/game/player/HeroineFixture.h"

namespace pomra::testing {
namespace {

using ModelParts = PlayerModelController::ModelParts;
using States = PlayerAnimController::States;

// The part name keeps its case as the folder but is lower-cased in the file name, and the id is
// padded with zeros, so Top 12 becomes Top/top0012.
TEST(ModelPartsPath, IdsAreFourDigitsBelowThePartsFolder) {
  const struct {
    const char* part;
    int id;
    const char* path;
  } cases[] = {{"Hair", 1, "Models/Player/Hair/hair0001"},
               {"Body", 0, "Models/Player/Body/body0000"},
               {"Top", 12, "Models/Player/Top/top0012"}};
  for (const auto& c : cases) EXPECT_EQ(ModelPartsInfo::ModelPath(c.part, c.id), c.path) << c.part << c.id;
}

// Tests the model through the base component alone, on a bare object, without the player template.
class HeroineModelTest : public HeroineTest {
 protected:
  // Initialize() assembles the model at once, so callers may read parts and the face mesh without
  // stepping a frame. It loads through the resource roots that the parent fixture sets up.
  PlayerControllerBase* MakeBase() {
    auto* go = engine::World::Get().CreateGameObject("Menu heroine");
    auto* base = go->AddComponent<PlayerControllerBase>();
    base->Initialize();
    return base;
  }
};

TEST_F(HeroineModelTest, AssemblesTheFivePartsWithFaceAndAnimator) {
  PlayerControllerBase* base = MakeBase();
  // Indexed by the numeric value of ModelParts: the first part starts with id 0, the other four
  // with id 1.
  const int expected[] = {0, 1, 1, 1, 1};
  for (int p = 0; p < 5; ++p) {
    EXPECT_EQ(base->GetPartsId(static_cast<ModelParts>(p)), expected[p]) << p;
    EXPECT_NE(base->GetModelController()->Info(static_cast<ModelParts>(p)).gameObject(), nullptr) << p;
  }
  ASSERT_NE(base->GetFaceSkinMesh(), nullptr);
  // Matches the range of FacialPreset::GetWeightIndex, whose keys run from 0 (EYE_blk) to 25
  // (MTH_R). A face mesh with another count would put preset weights on the wrong shapes or on
  // none.
  EXPECT_EQ(base->GetFaceSkinMesh()->blendShapeCount(), 26);
  ASSERT_NE(base->GetModelController()->GetBodyAnimator(), nullptr);
  EXPECT_TRUE(base->GetModelController()->GetBodyAnimator()->hasController());
  EXPECT_GT(base->GetModelController()->Info(ModelParts::Hair).boundBoneCount(), 10u);
}

// Plays Run for some frames first, so that the body has been animated before its bones are
// compared with those of the top.
TEST_F(HeroineModelTest, ClothingFollowsTheAnimatedBody) {
  PlayerControllerBase* base = MakeBase();
  base->PlayAnim(States::Run, false);
  RunFrames(10);
  const ModelPartsInfo& body = base->GetModelController()->Info(ModelParts::Body);
  const ModelPartsInfo& top = base->GetModelController()->Info(ModelParts::Top);
  int compared = 0;
  // Bones are paired by name because the two parts need not list the same bones or keep them in
  // the same order. Names found in only one part are passed over.
  for (engine::Transform* b : body.bones())
    for (engine::Transform* t : top.bones())
      if (b->gameObject()->name() == t->gameObject()->name()) {
        EXPECT_LT(engine::Vector3::Distance(b->position(), t->position()), 1e-4f) << b->gameObject()->name();
        ++compared;
      }
  // Without this count the test would pass even if no name matched and nothing had been compared.
  EXPECT_GT(compared, 10);
}

// MakeBase() already put on hair 1, so asking for 1 again must keep the very same object, while 2
// must replace it. A pointer to a part's object is therefore good only until its id changes.
TEST_F(HeroineModelTest, CreatingAPartWithItsCurrentIdKeepsTheCopy) {
  PlayerControllerBase* base = MakeBase();
  engine::GameObject* hair = base->GetModelController()->Info(ModelParts::Hair).gameObject();
  base->ChangeParts(ModelParts::Hair, 1);
  EXPECT_EQ(base->GetModelController()->Info(ModelParts::Hair).gameObject(), hair);
  base->ChangeParts(ModelParts::Hair, 2);
  EXPECT_NE(base->GetModelController()->Info(ModelParts::Hair).gameObject(), hair);
  EXPECT_EQ(base->GetPartsId(ModelParts::Hair), 2);
}

// The recorded id is the one requested, not proof that a model is there. Code that needs the
// object has to check gameObject() for null.
TEST_F(HeroineModelTest, AMissingModelLeavesThePartEmptyButRecordsItsId) {
  PlayerControllerBase* base = MakeBase();
  base->ChangeParts(ModelParts::Top, 9999);
  EXPECT_EQ(base->GetPartsId(ModelParts::Top), 9999);
  EXPECT_EQ(base->GetModelController()->Info(ModelParts::Top).gameObject(), nullptr);
  RunFrames(2);  // the body still animates and nothing follows a missing part
}

// The result holds one id per part, in ModelParts order, and 0 stands for a part the skill does
// not name. Such a part keeps what it wears, so the top stays at 1. A skill of None gives zeros
// throughout.
TEST_F(HeroineModelTest, ASkillPutsOnOnlyTheDressItNames) {
  PlayerControllerBase* base = MakeBase();
  // The attack-speed row names hair 2 and no top.
  const std::array<int, 5> r = base->ApplySkillDress(SkillType::AttackSpeedBoost);
  EXPECT_EQ(r, (std::array<int, 5>{0, 2, 0, 0, 0}));
  EXPECT_EQ(base->GetPartsId(ModelParts::Hair), 2);
  EXPECT_EQ(base->GetPartsId(ModelParts::Top), 1);
  EXPECT_EQ(base->ApplySkillDress(SkillType::None), (std::array<int, 5>{}));
}

TEST_F(HeroineModelTest, DressCountIsTheLargestSetWorn) {
  PlayerControllerBase* base = MakeBase();
  // The count is the size of the largest group of equal ids among hair, top and bottom. Hair 3,
  // top 2, bottom 3 gives 2, so the equal parts need not be neighbours, and three different ids
  // still give 1.
  const struct { int hair, top, bottom, count; } cases[] = {{2, 2, 1, 2}, {1, 1, 1, 3}, {1, 2, 3, 1}, {3, 2, 3, 2}};
  for (const auto& c : cases) {
    // All three parts are set in each round, so no case depends on what the one before it left on.
    base->ChangeParts(ModelParts::Hair, c.hair);
    base->ChangeParts(ModelParts::Top, c.top);
    base->ChangeParts(ModelParts::Bottom, c.bottom);
    EXPECT_EQ(base->SameDressTypeNum(), c.count) << c.hair << c.top << c.bottom;
  }
}

TEST_F(HeroineModelTest, FacialPresetSetsItsShapesAndClearsTheRest) {
  PlayerControllerBase* base = MakeBase();
  engine::SkinnedMeshRenderer* face = base->GetFaceSkinMesh();
  ASSERT_NE(face, nullptr);
  // Raised by hand so that the later 0 can only come from SetFace() clearing a shape that Smile
  // does not list.
  face->SetBlendShapeWeight(FacialPreset::GetWeightIndex("MTH_R"), 50);
  base->SetFace("Smile");
  EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(FacialPreset::GetWeightIndex("EYE_sml")), 100);
  EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(FacialPreset::GetWeightIndex("MTH_R")), 0);
  // An unknown name leaves the current face as it is; it does not clear it to neutral.
  base->SetFace("NoSuchFace");
  EXPECT_FLOAT_EQ(face->GetBlendShapeWeight(FacialPreset::GetWeightIndex("EYE_sml")), 100);
}

// Keeps apart the state last requested (GetAnimCurrent) and the state the animator has reached
// (GetAnimState). The first changes with the call, the second only after frames have run and
// UpdateAnim() has been called. An unknown motion name leaves the request alone.
TEST_F(HeroineModelTest, MotionPresetPlaysBodyAndFace) {
  PlayerControllerBase* base = MakeBase();
  base->PlayMotionPreset("Attack01", false);
  EXPECT_EQ(base->GetAnimCurrent(), States::Attack);
  EXPECT_GT(base->GetFaceSkinMesh()->GetBlendShapeWeight(FacialPreset::GetWeightIndex("BLW_ang")), 0);
  base->PlayMotionPreset("NoSuchMotion", false);
  EXPECT_EQ(base->GetAnimCurrent(), States::Attack);
  base->UpdateAnim();
  EXPECT_EQ(base->GetAnimState(), States::Idle);  // the animator has not entered it yet
  RunFrames(10);
  base->UpdateAnim();
  EXPECT_EQ(base->GetAnimState(), States::Attack);
}

// The first preset of a name wins. The second one has an empty weight list, so the size of 1 read
// back shows which of the two was kept.
TEST(FacialPresetAsset, AddRefusesASecondPresetOfOneName) {
  FacialPreset presets;
  FacialPreset::Preset a;
  a.Name = "Smile";
  a.WeightList.push_back({"EYE_sml", 100});
  presets.Add(a);
  FacialPreset::Preset b;
  b.Name = "Smile";
  presets.Add(b);
  ASSERT_EQ(presets.PresetList.size(), 1u);
  EXPECT_EQ(presets.Get("Smile")->WeightList.size(), 1u);
  EXPECT_EQ(presets.Get("Cry"), nullptr);
  EXPECT_EQ(FacialPreset::GetWeightIndex("EYE_blk"), 0);
  EXPECT_EQ(FacialPreset::GetWeightIndex("MTH_R"), 25);
  // An unknown key gives -1, which must not be used as a blend shape index.
  EXPECT_EQ(FacialPreset::GetWeightIndex("EYE_xxx"), -1);
}

// The key is a number where a shape name belongs. One bad entry makes the whole asset load as
// null, not as a list with that entry left out.
TEST_F(HeroineTest, AMalformedFacialPresetLoadsAsNothing) {
  WriteResource("Player/FacialPreset.json", R"({"PresetList": [{"Name": "A", "WeightList": [{"Key": 3}]}]})");
  EXPECT_EQ(engine::Resources::Load<FacialPreset>(FacialPreset::PATH), nullptr);
}

TEST_F(HeroineTest, AnimRequestsSetEachParameterOnceAndClearTheLast) {
  auto* go = engine::World::Get().CreateGameObject("Animated");
  auto* animator = go->AddComponent<engine::Animator>();
  animator->set_controller("Animator/PlayerAnimator");
  PlayerAnimController anim(animator);
  anim.Play(States::Run, false);
  EXPECT_TRUE(animator->GetBool("Run"));
  // Changed behind the wrapper's back: if the next Play(Run) set the parameter again, it would
  // read true. The wrapper compares with its own last request and does not look at the animator.
  animator->SetBool("Run", false);
  anim.Play(States::Run, false);  // already requested: untouched
  EXPECT_FALSE(animator->GetBool("Run"));
  anim.Play(States::Idle, false);
  EXPECT_TRUE(animator->GetBool("Idle"));
  EXPECT_FALSE(animator->GetBool("Run"));
  EXPECT_EQ(anim.Current(), States::Idle);
  // None is no request: the current state stays Idle.
  anim.Play(States::None, false);
  EXPECT_EQ(anim.Current(), States::Idle);
}

}  // namespace
}  // namespace pomra::testing
