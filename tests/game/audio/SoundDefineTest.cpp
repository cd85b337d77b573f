/*
 * Pins the sound tables: folder names, the number behind each kind, and each row's file name,
 * scene or group, and volume. Sample rows are compared field by field, while loops over the value
 * ranges and over the whole tables catch gaps, extra rows and a changed order. Other code leans on
 * these numbers and on that order, so a failure here can mean changed behaviour elsewhere, not
 * just a renamed sound.
 */
#include "game/audio/SoundDefine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using pomra::SoundDefine;
using BgmType = SoundDefine::BgmType;
using SeType = SoundDefine::SeType;
using SeGroup = SoundDefine::SeGroup;

TEST(SoundDefine, Roots) {
  // Each root ends in a slash, so a sound's name can be appended as it is.
  EXPECT_STREQ(SoundDefine::SOUND_ROOT, "Sound/");
  EXPECT_STREQ(SoundDefine::BGM_ROOT, "Sound/bgm/");
  EXPECT_STREQ(SoundDefine::SE_ROOT, "Sound/se/");
}

TEST(SoundDefine, BgmRows) {
  struct Row {
    BgmType type;
    int value;
    const char* name;
    const char* scene;
  };
  // The numbers are checked as well as the names because the master tables refer to music by
  // number, as MasterChapter does in its bgm field. Renumbering a kind would silently change the
  // track.
  const Row rows[] = {
      {BgmType::Title, 1, "bgm_Ostrel_cyber39", "Title"},
      {BgmType::GameClear, 4, "CorvaneMaterial_Short_Happy", "Home"},
      {BgmType::GameOver, 5, "pelgo_bara_17", "Stage"},
      {BgmType::Stage1_2, 7, "CorvaneMaterial_Exotic_loop", "Stage"},
      {BgmType::BossIntro, 8, "CorvaneMaterial_Rapid3_loop_intro", "Stage"},
      {BgmType::LastBoss, 14, "CorvaneMaterial_Rapid4_loop", "Stage"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(static_cast<int>(row.type), row.value);
    const auto* data = SoundDefine::GetBgmData(row.type);
    // Has to stop the test here, since the next lines read through the pointer.
    ASSERT_NE(data, nullptr) << row.name;
    EXPECT_EQ(data->BgmName, row.name);
    EXPECT_EQ(data->SceneName, row.scene);
  }
}

TEST(SoundDefine, SeRows) {
  struct Row {
    SeType type;
    int value;
    const char* name;
    SeGroup group;
    float volume;
  };
  // Effects count from 0, unlike the music kinds, whose first row is 1, so TitleStart is a real
  // effect with the value 0.
  const Row rows[] = {
      {SeType::TitleStart, 0, "ui_title_start", SeGroup::Scene, 0.1f},
      {SeType::Button1, 1, "ui_button_1", SeGroup::Common, 0.1f},
      {SeType::PlayerAttackVoice, 11, "_game_swordwoman-attack1", SeGroup::Common, 0.1f},
      {SeType::SkillSelect, 16, "skill_select", SeGroup::Scene, 0.1f},
      {SeType::EnemyDamage5, 24, "enemy_damage_5", SeGroup::Common, 0.4f},
      {SeType::BossEnemyAttack3, 33, "tanker_attack_1", SeGroup::Common, 0.1f},
      {SeType::BossEnemyAttack4, 34, "tanker_attack_2", SeGroup::Common, 0.6f},
      {SeType::EnemyLaser, 39, "laser", SeGroup::Common, 0.1f},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(static_cast<int>(row.type), row.value);
    const auto* data = SoundDefine::GetSeData(row.type);
    ASSERT_NE(data, nullptr) << row.name;
    EXPECT_EQ(data->SeName, row.name);
    EXPECT_EQ(data->Group, row.group) << row.name;
    EXPECT_FLOAT_EQ(data->Volume, row.volume) << row.name;
  }
}

TEST(SoundDefine, EveryKindButNoneHasARow) {
  EXPECT_EQ(SoundDefine::GetBgmData(BgmType::None), nullptr);
  EXPECT_EQ(SoundDefine::GetSeData(SeType::None), nullptr);
  // 15 and 40 are the first values past the end of each table. A new kind at the end needs these
  // limits, the loops and the sizes below changed together.
  EXPECT_EQ(SoundDefine::GetBgmData(static_cast<BgmType>(15)), nullptr);
  EXPECT_EQ(SoundDefine::GetSeData(static_cast<SeType>(40)), nullptr);
  for (int v = 1; v <= 14; ++v) EXPECT_NE(SoundDefine::GetBgmData(static_cast<BgmType>(v)), nullptr) << v;
  for (int v = 0; v <= 39; ++v) EXPECT_NE(SoundDefine::GetSeData(static_cast<SeType>(v)), nullptr) << v;
  // Together with the loops this rules out stray rows: 14 values from 1 to 14 were found, so a
  // size of 14 leaves no room for another.
  EXPECT_EQ(SoundDefine::BGM_DATA_DIC().size(), 14u);
  EXPECT_EQ(SoundDefine::SE_DATA_DIC().size(), 40u);
}

// The audio manager hands out effect players to common effects in table
// order, so the walk order of the table is part of its meaning.
TEST(SoundDefine, CommonEffectsWalkInTableOrder) {
  std::vector<int> common;
  int previous = -2;
  for (const auto& [type, data] : SoundDefine::SE_DATA_DIC()) {
    // Starts from -2, below the first row's 0, and then demands strictly rising values, so the
    // walk follows the numbers of the kinds.
    EXPECT_GT(static_cast<int>(type), previous);
    previous = static_cast<int>(type);
    if (data.Group == SeGroup::Common) common.push_back(static_cast<int>(type));
  }
  // 40 rows less the two scene effects, TitleStart and SkillSelect. AudioManager reserves one
  // player for each, so another common effect would leave one fewer for scene effects.
  ASSERT_EQ(common.size(), 38u);
  EXPECT_EQ(common.front(), static_cast<int>(SeType::Button1));
  EXPECT_EQ(common.back(), static_cast<int>(SeType::EnemyLaser));
}

TEST(SoundDefine, VolumesOtherThanTheTwoLoudOnesAreTenPercent) {
  for (const auto& [type, data] : SoundDefine::SE_DATA_DIC()) {
    // The two exceptions, 0.4 and 0.6, are checked in SeRows.
    if (type == SeType::EnemyDamage5 || type == SeType::BossEnemyAttack4) continue;
    EXPECT_FLOAT_EQ(data.Volume, 0.1f) << data.SeName;
  }
}

}  // namespace
