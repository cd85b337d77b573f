/*
 * Passes the stage's requests on to PlayerController, so that stage code can work from the link's
 * header and a forward declaration. Nearly everything is a direct call; Skills, DressParts and
 * FillPauseSource gather several values into one result. The functions keep no state of their own.
 * Apart from PlayerOf, they use the pointer unchecked, so the caller must test for a missing
 * player first.
 */
#include "game/stage/StagePlayerLink.h"

#include "engine/core/GameObject.h"
#include "game/data/SaveStagePauseData.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerParams.h"

namespace pomra {

using ModelParts = PlayerModelController::ModelParts;

PlayerController* StagePlayerLink::PlayerOf(engine::GameObject* go) {
  return go ? go->GetComponentInChildren<PlayerController>(true) : nullptr;
}
void StagePlayerLink::Initialize(PlayerController* p) { p->Initialize(); }
void StagePlayerLink::ChangeState(PlayerController* p, StagePlayerState state) {
  // The cast carries the bare number across, so Stop arrives as 2. Renumbering one of the two
  // enums alone would still compile and set a different state.
  p->ChangeState(static_cast<PlayerController::State>(state));
}
int32_t StagePlayerLink::CurrentHp(const PlayerController* p) { return p->CurrentHp(); }
int32_t StagePlayerLink::MaxHp(const PlayerController* p) { return p->MaxHp(); }
void StagePlayerLink::ApplyPauseData(PlayerController* p, const SaveStagePauseData& data) { p->ApplyPauseData(data); }
void StagePlayerLink::SetRandParam(PlayerController* p, uint64_t seed, uint32_t counter) {
  p->SetRandParam(seed, counter);
}
uint32_t StagePlayerLink::GetRandomCount(const PlayerController* p) { return p->GetRandomCount(); }
void StagePlayerLink::SetPositionTransform(PlayerController* p, engine::Transform* node) {
  p->SetPositionTransform(node);
}
void StagePlayerLink::PrepareFloorStart(PlayerController* p, engine::Transform* start) { p->PrepareFloorStart(start); }
void StagePlayerLink::ResetStageStartTime(PlayerController* p) { p->ResetStageStartTime(); }
void StagePlayerLink::SetHpBarPosDefault(PlayerController* p) { p->SetHpBarPosDefault(); }
void StagePlayerLink::SetHpBarPosClear(PlayerController* p) { p->SetHpBarPosClear(); }
void StagePlayerLink::SetHpBarHightRate(PlayerController* p, float rate) { p->SetHpBarHightRate(rate); }
void StagePlayerLink::AddExp(PlayerController* p, int32_t exp) { p->AddExp(exp); }
// Sets a flag on the controller rather than calling a method; nothing in this link sets it back.
void StagePlayerLink::StopTimer(PlayerController* p) { p->StopTimer = true; }
float StagePlayerLink::ClearTime(const PlayerController* p) { return p->ClearTime(); }
int32_t StagePlayerLink::TotalDamage(const PlayerController* p) { return p->TotalDamage(); }
int32_t StagePlayerLink::SameDressTypeNum(const PlayerController* p) {
  // Casting const away is well defined as long as the controller object itself was not declared
  // const. The const parameter is therefore no promise that the call leaves the object unchanged.
  return const_cast<PlayerController*>(p)->SameDressTypeNum();
}
void StagePlayerLink::OnHeal(PlayerController* p, int32_t value) { p->OnHeal(value); }
bool StagePlayerLink::IsComboActive(const PlayerController* p, ComboType combo) { return p->IsComboActive(combo); }
int32_t StagePlayerLink::GetDefaultAttack(const PlayerController* p) { return p->GetDefaultAttack(); }
int32_t StagePlayerLink::Level(const PlayerController* p) { return p->Level(); }

std::vector<std::pair<SkillType, int32_t>> StagePlayerLink::Skills(const PlayerController* p) {
  std::vector<std::pair<SkillType, int32_t>> out;
  // Repeats are kept: a skill listed twice gives two pairs with the same current level, which
  // KeepRunSummary folds into one map entry.
  for (SkillType s : p->GetedSkillList()) out.emplace_back(s, p->GetSkillLevel(s));
  return out;
}

std::vector<SkillType> StagePlayerLink::GetedSkillList(const PlayerController* p) { return p->GetedSkillList(); }

void StagePlayerLink::DressParts(const PlayerController* p, int32_t& hair, int32_t& top, int32_t& bottom,
                                 int32_t& gun) {
  hair = p->GetPartsId(ModelParts::Hair);
  top = p->GetPartsId(ModelParts::Top);
  bottom = p->GetPartsId(ModelParts::Bottom);
  gun = p->GetPartsId(ModelParts::Gun);
}

// Writes the heroine's fields and leaves the run's own, such as floor, money and seed, to
// WritePauseData.
void StagePlayerLink::FillPauseSource(const PlayerController* p, StagePauseSource& source) {
  // Without a params object its share of the snapshot stays as the caller left it; WritePauseData
  // afterwards supplies a skillLevel that returns 0 if none was set.
  if (PlayerParams* params = p->GetPlayerParams()) params->FillPauseSource(source);
  source.clearTime = p->ClearTime();
  source.totalDamage = p->TotalDamage();
  source.healNum = p->HealNum();
  source.skillResetNum = p->SkillResetNum;
  // The four outputs have the same type, so swapping two arguments would compile and store the
  // parts in the wrong slots.
  DressParts(p, source.modelHair, source.modelTop, source.modelBottom, source.modelGun);
}

}  // namespace pomra
