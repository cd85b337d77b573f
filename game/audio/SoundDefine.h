#pragma once
// Every sound in the game is named by a kind; these tables turn a kind into the
// resource name below "Sound/bgm/" or "Sound/se/" (and, for effects, a loading
// group and a play volume).

#include <map>
#include <string>

namespace pomra {

class SoundDefine {
 public:
  static constexpr const char* SOUND_ROOT = "Sound/";
  static constexpr const char* BGM_ROOT = "Sound/bgm/";
  static constexpr const char* SE_ROOT = "Sound/se/";

  enum class BgmType {
    None = 0,
    Title = 1,
    Home = 2,
    Op = 3,
    GameClear = 4,
    GameOver = 5,
    Stage1_1 = 6,
    Stage1_2 = 7,
    BossIntro = 8,
    Boss = 9,
    Stage2_1 = 10,
    Stage2_2 = 11,
    Stage3_1 = 12,
    Stage3_2 = 13,
    LastBoss = 14,
  };

  enum class SeType {
    None = -1,
    TitleStart = 0,
    Button1 = 1,
    Button2 = 2,
    WalkGround1 = 3,
    WalkGround2 = 4,
    WalkWater1 = 5,
    WalkWater2 = 6,
    PlayerAttack = 7,
    PlayerDamage = 8,
    PlayerEvasion = 9,
    PlayerInvincible = 10,
    PlayerAttackVoice = 11,
    PlayerDamageVoice = 12,
    Heal = 13,
    MoneyGet = 14,
    LevelUp = 15,
    SkillSelect = 16,
    GetSkillCombo = 17,
    GimmickEngel = 18,
    EnemyMoneyDrop = 19,
    EnemyDamage1 = 20,
    EnemyDamage2 = 21,
    EnemyDamage3 = 22,
    EnemyDamage4 = 23,
    EnemyDamage5 = 24,
    EnemyAttack = 25,
    EnemyAttack2 = 26,
    EnemyAttack3 = 27,
    EnemyAttack4 = 28,
    EnemyAttack5 = 29,
    EnemyAttackPhysical1 = 30,
    BossEnemyAttack = 31,
    BossEnemyAttack2 = 32,
    BossEnemyAttack3 = 33,
    BossEnemyAttack4 = 34,
    BossEnemyAttack5 = 35,
    BossEnemyAttack6 = 36,
    BossEnemyAttack7 = 37,
    EnemyTackle1 = 38,
    EnemyLaser = 39,
  };

  // Common effects are loaded once at start-up and keep a player of their own;
  // Scene effects are loaded into any idle player when played.
  enum class SeGroup {
    Common = 0,
    Scene = 1,
  };

  struct BgmData {
    std::string BgmName;    // resource name below BGM_ROOT, no extension
    std::string SceneName;  // scene the track belongs to; informational only
  };

  struct SeData {
    std::string SeName;  // resource name below SE_ROOT, no extension
    SeGroup Group = SeGroup::Scene;
    float Volume = 0.1f;  // play volume, 0..1
  };

  // Keyed by kind; the kinds ascend in table order, so walking a map visits the
  // rows in the order the players are reserved for common effects.
  using BgmDic = std::map<BgmType, BgmData>;
  using SeDic = std::map<SeType, SeData>;

  static const BgmDic& BGM_DATA_DIC();
  static const SeDic& SE_DATA_DIC();

  // The table row of a kind, or nullptr for None and values outside the table.
  static const BgmData* GetBgmData(BgmType type);
  static const SeData* GetSeData(SeType type);
};

}  // namespace pomra
