/*
 * Builds a set of functions that connect skill drawing to the running stage. They capture nothing
 * and look up the stage on each call, so the context can be kept across a change of stage. Level
 * and combo questions go to the heroine, while dress changes go to the preview model. With no
 * stage the queries give plain defaults and the actions do nothing.
 */
#include "game/skill/SkillDrawContext.h"

#include "engine/core/GameObject.h"
#include "game/player/PlayerController.h"
#include "game/ui/kit/PlayerRenderViewer.h"
#include "game/stage/StageController.h"

namespace pomra {

namespace {
// Null without a stage, so callers must test the result.
PlayerController* StagePlayer() {
  return StageController::HasInstance() ? StageController::Instance()->GetPlayerController() : nullptr;
}

// The dressed model the viewer shows; the heroine herself without a viewer.
PlayerControllerBase* PreviewModel() {
  if (!StageController::HasInstance()) return nullptr;
  if (engine::GameObject* viewer = StageController::Instance()->PlayerViewer())
    if (auto* model = viewer->GetComponentInChildren<PlayerControllerBase>(true)) return model;
  return StagePlayer();
}

using Parts = PlayerControllerBase::ModelParts;

PlayerRenderViewer* StageViewer() {
  if (!StageController::HasInstance()) return nullptr;
  engine::GameObject* viewer = StageController::Instance()->PlayerViewer();
  return viewer ? viewer->GetComponent<PlayerRenderViewer>() : nullptr;
}
}  // namespace

SkillDrawContext SkillDrawContext::OfStage() {
  SkillDrawContext c;
  c.hasPlayer = [] { return StagePlayer() != nullptr; };
  c.level = [] {
    PlayerController* p = StagePlayer();
    // Level 1 stands for a missing heroine; hasPlayer tells the two cases apart.
    return p ? p->Level() : 1;
  };
  c.isComboActive = [](ComboType combo) {
    PlayerController* p = StagePlayer();
    return p && p->IsComboActive(combo);
  };
  c.getPartsId = [](int part) {
    PlayerControllerBase* m = PreviewModel();
    // The part number is cast to ModelParts unchecked, so callers must pass a value of that enum.
    // Without a model the id is 0.
    return m ? m->GetPartsId(static_cast<Parts>(part)) : 0;
  };
  c.changeParts = [](int part, int id) {
    if (PlayerControllerBase* m = PreviewModel()) m->ChangeParts(static_cast<Parts>(part), id);
  };
  c.applySkillDress = [](SkillType skill) {
    PlayerControllerBase* m = PreviewModel();
    return m ? m->ApplySkillDress(skill) : DressIds{};
  };
  c.dressPreviewAsPlayer = [] {
    PlayerRenderViewer* viewer = StageViewer();
    if (!viewer) return;
    // The viewer is set up on first use, before UpdateModel needs it.
    if (!viewer->IsInitialized()) viewer->Initialize();
    viewer->UpdateModel(StagePlayer());
  };
  c.isCheckpoint = [] { return StageController::HasInstance() && StageController::Instance()->IsCheckpoint(); };
  c.recordSnapshot = [] {
    if (StageController::HasInstance()) StageController::Instance()->WritePauseData();
  };
  return c;
}

}  // namespace pomra
