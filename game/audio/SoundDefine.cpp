/*
 * Holds the sound tables as code: a kind of music or effect leads to its resource name and play
 * data. Each table is built on first use and never changes afterwards, so the row pointers handed
 * out stay valid while the program runs. AudioManager depends on this, as it stores effect rows
 * and recognises them by address.
 */
#include "game/audio/SoundDefine.h"

namespace pomra {

namespace {

SoundDefine::BgmDic BuildBgmTable() {
  using T = SoundDefine::BgmType;
  SoundDefine::BgmDic dic;
  dic[T::Title] = {"bgm_Ostrel_cyber39", "Title"};
  dic[T::Home] = {"CorvaneMaterial_Firmament_Calm_loop", "Home"};
  dic[T::Op] = {"darkmatter", "Stage"};
  dic[T::GameClear] = {"CorvaneMaterial_Short_Happy", "Home"};
  dic[T::GameOver] = {"pelgo_bara_17", "Stage"};
  // Two kinds may share a file. PlayBgm compares kinds, not names, so going from Stage1_1 to
  // Stage1_2 loads and starts the same track again.
  dic[T::Stage1_1] = {"CorvaneMaterial_Exotic_loop", "Stage"};
  dic[T::Stage1_2] = {"CorvaneMaterial_Exotic_loop", "Stage"};
  dic[T::BossIntro] = {"CorvaneMaterial_Rapid3_loop_intro", "Stage"};
  dic[T::Boss] = {"CorvaneMaterial_Rapid3_loop", "Stage"};
  dic[T::Stage2_1] = {"CorvaneMaterial_Deep_Woods4_loop", "Stage"};
  dic[T::Stage2_2] = {"CorvaneMaterial_Deep_Woods4_loop", "Stage"};
  dic[T::Stage3_1] = {"CorvaneMaterial_Dungeon_Tower_loop", "Stage"};
  dic[T::Stage3_2] = {"CorvaneMaterial_Dungeon_Tower_loop", "Stage"};
  dic[T::LastBoss] = {"CorvaneMaterial_Rapid4_loop", "Stage"};
  return dic;
}

// The order of these lines has no effect, because the map sorts by enum value. The group matters
// more: each Common row takes one of the 60 channels at start-up, in ascending order of kind, and
// leaves one fewer unreserved for the rest.
SoundDefine::SeDic BuildSeTable() {
  using T = SoundDefine::SeType;
  constexpr auto kCommon = SoundDefine::SeGroup::Common;
  constexpr auto kScene = SoundDefine::SeGroup::Scene;
  constexpr float kVolume = 0.1f;
  SoundDefine::SeDic dic;
  // As a Scene row this is loaded when played and has no channel of its own, so playing it again
  // while it still sounds takes another idle channel and layers the two.
  dic[T::TitleStart] = {"ui_title_start", kScene, kVolume};
  dic[T::Button1] = {"ui_button_1", kCommon, kVolume};
  dic[T::Button2] = {"ui_button_2", kCommon, kVolume};
  dic[T::WalkGround1] = {"hero_walk_sand_1", kCommon, kVolume};
  dic[T::WalkGround2] = {"hero_walk_sand_2", kCommon, kVolume};
  dic[T::WalkWater1] = {"hero_walk_water_1", kCommon, kVolume};
  dic[T::WalkWater2] = {"hero_walk_water_2", kCommon, kVolume};
  dic[T::PlayerAttack] = {"hero_attack_1", kCommon, kVolume};
  dic[T::PlayerDamage] = {"hero_damage_1", kCommon, kVolume};
  dic[T::PlayerEvasion] = {"hero_evasion_1", kCommon, kVolume};
  dic[T::PlayerInvincible] = {"hero_invincible_1", kCommon, kVolume};
  dic[T::PlayerAttackVoice] = {"_game_swordwoman-attack1", kCommon, kVolume};
  dic[T::PlayerDamageVoice] = {"_game_swordwoman-damage1", kCommon, kVolume};
  dic[T::Heal] = {"hero_heal", kCommon, kVolume};
  dic[T::MoneyGet] = {"money_get", kCommon, kVolume};
  dic[T::LevelUp] = {"level_up", kCommon, kVolume};
  dic[T::SkillSelect] = {"skill_select", kScene, kVolume};
  dic[T::GetSkillCombo] = {"skillcombo_get", kCommon, kVolume};
  dic[T::GimmickEngel] = {"gimmick_engel", kCommon, kVolume};
  dic[T::EnemyMoneyDrop] = {"enemy_money", kCommon, kVolume};
  dic[T::EnemyDamage1] = {"enemy_damage_1", kCommon, kVolume};
  dic[T::EnemyDamage2] = {"enemy_damage_2", kCommon, kVolume};
  dic[T::EnemyDamage3] = {"enemy_damage_3", kCommon, kVolume};
  dic[T::EnemyDamage4] = {"enemy_damage_4", kCommon, kVolume};
  // Has its own volume, four times the shared 0.1.
  dic[T::EnemyDamage5] = {"enemy_damage_5", kCommon, 0.4f};
  dic[T::EnemyAttack] = {"enemy_attack_shot_1", kCommon, kVolume};
  dic[T::EnemyAttack2] = {"enemy_attack_shot_2", kCommon, kVolume};
  dic[T::EnemyAttack3] = {"enemy_attack_shot_3", kCommon, kVolume};
  dic[T::EnemyAttack4] = {"enemy_attack_shot_4", kCommon, kVolume};
  dic[T::EnemyAttack5] = {"enemy_attack_shot_5", kCommon, kVolume};
  dic[T::EnemyAttackPhysical1] = {"enemy_attack_physical1", kCommon, kVolume};
  dic[T::BossEnemyAttack] = {"boss_attack_shot_1", kCommon, kVolume};
  dic[T::BossEnemyAttack2] = {"boss_attack_shot_2", kCommon, kVolume};
  // Resource names do not follow the numbering of the kinds: attacks 3 and 4 use the tanker files,
  // so attack 5 is boss_attack_shot_3. Look a sound up by its kind, not by its number.
  dic[T::BossEnemyAttack3] = {"tanker_attack_1", kCommon, kVolume};
  dic[T::BossEnemyAttack4] = {"tanker_attack_2", kCommon, 0.6f};
  dic[T::BossEnemyAttack5] = {"boss_attack_shot_3", kCommon, kVolume};
  dic[T::BossEnemyAttack6] = {"boss_attack_shot_4", kCommon, kVolume};
  dic[T::BossEnemyAttack7] = {"boss_attack_shot_5", kCommon, kVolume};
  dic[T::EnemyTackle1] = {"enemy_attack_tackle_1", kCommon, kVolume};
  dic[T::EnemyLaser] = {"laser", kCommon, kVolume};
  return dic;
}

}  // namespace

// A function-local static is built at the first call, so code that runs during static
// initialisation can use the table too.
const SoundDefine::BgmDic& SoundDefine::BGM_DATA_DIC() {
  static const BgmDic dic = BuildBgmTable();
  return dic;
}

const SoundDefine::SeDic& SoundDefine::SE_DATA_DIC() {
  static const SeDic dic = BuildSeTable();
  return dic;
}

// An unknown kind gives null, and PlayBgm then returns before it touches the current track.
const SoundDefine::BgmData* SoundDefine::GetBgmData(BgmType type) {
  const auto& dic = BGM_DATA_DIC();
  auto it = dic.find(type);
  return it == dic.end() ? nullptr : &it->second;
}

// A std::map does not move its nodes, so a kind yields the same address each time; PlaySe needs
// that to find a reserved channel.
const SoundDefine::SeData* SoundDefine::GetSeData(SeType type) {
  const auto& dic = SE_DATA_DIC();
  auto it = dic.find(type);
  return it == dic.end() ? nullptr : &it->second;
}

}  // namespace pomra
