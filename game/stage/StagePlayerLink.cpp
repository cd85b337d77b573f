#include "game/stage/StagePlayerLink.h"

#include "engine/core/GameObject.h"
#include "game/data/SaveStagePauseData.h"

namespace pomra {

// Until the heroine is part of the game there is no player on a stage.
PlayerController* StagePlayerLink::PlayerOf(engine::GameObject* go) { return nullptr; }
void StagePlayerLink::Initialize(PlayerController* p) {}
void StagePlayerLink::ChangeState(PlayerController* p, StagePlayerState state) {}
int32_t StagePlayerLink::CurrentHp(const PlayerController* p) { return 1; }
int32_t StagePlayerLink::MaxHp(const PlayerController* p) { return 1; }
void StagePlayerLink::ApplyPauseData(PlayerController* p, const SaveStagePauseData& data) {}
void StagePlayerLink::SetRandParam(PlayerController* p, uint64_t seed, uint32_t counter) {}
uint32_t StagePlayerLink::GetRandomCount(const PlayerController* p) { return 0; }
void StagePlayerLink::SetPositionTransform(PlayerController* p, engine::Transform* node) {}
void StagePlayerLink::ResetStageStartTime(PlayerController* p) {}
void StagePlayerLink::SetHpBarPosDefault(PlayerController* p) {}
void StagePlayerLink::SetHpBarPosClear(PlayerController* p) {}
void StagePlayerLink::SetHpBarHightRate(PlayerController* p, float rate) {}
void StagePlayerLink::AddExp(PlayerController* p, int32_t exp) {}
void StagePlayerLink::StopTimer(PlayerController* p) {}
float StagePlayerLink::ClearTime(const PlayerController* p) { return 0; }
int32_t StagePlayerLink::TotalDamage(const PlayerController* p) { return 0; }
int32_t StagePlayerLink::SameDressTypeNum(const PlayerController* p) { return 1; }
void StagePlayerLink::OnHeal(PlayerController* p, int32_t value) {}
bool StagePlayerLink::IsComboActive(const PlayerController* p, ComboType combo) { return false; }
int32_t StagePlayerLink::GetDefaultAttack(const PlayerController* p) { return 0; }
int32_t StagePlayerLink::Level(const PlayerController* p) { return 1; }
std::vector<std::pair<SkillType, int32_t>> StagePlayerLink::Skills(const PlayerController* p) { return {}; }
void StagePlayerLink::DressParts(const PlayerController* p, int32_t& hair, int32_t& top, int32_t& bottom,
                                 int32_t& gun) {
  hair = top = bottom = gun = 0;
}
void StagePlayerLink::FillPauseSource(const PlayerController* p, StagePauseSource& source) {}

}  // namespace pomra
