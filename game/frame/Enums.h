#pragma once
// The game's shared enumerations. Values are stored in save files and tables:
// never renumber them.

#include <cstdint>

namespace pomra {

enum class SkillType : int32_t {
  _Min = -1,
  HPHeal = 0,
  AttackBoostBig = 1,
  AttackBoostSmall = 2,
  AttackSpeedBoost = 3,
  CriticalBig = 4,
  CriticalSmall = 5,
  StrongHeart = 6,
  HpBoost = 7,
  MultiShot = 8,
  PlusForward = 9,
  PlusSide = 10,
  PlusDiagonal = 11,
  PlusBack = 12,
  BulletFire = 13,
  BulletIce = 14,
  BulletThunder = 15,
  BulletAir = 16,
  BounceEnemy = 19,
  BounceWall = 20,
  HeadShot = 21,
  Adrenaline = 22,
  PiercingShot = 23,
  Shield = 24,
  Reflection = 25,
  Invincible = 26,
  CircleFire = 27,
  CircleIce = 28,
  CircleThunder = 29,
  CircleAir = 30,
  SubFire = 32,
  SubIce = 33,
  SubThunder = 34,
  SubAir = 35,
  SlowBullet = 38,
  ExtraLife = 40,
  Transparent = 41,
  HealOnAttack = 43,
  HealOnKill = 44,
  ShieldUp = 45,
  DefenceUp = 46,
  AvoidanceUp = 47,
  None = 48,
  _Max = 49,
};

enum class ComboType : int32_t {
  AddShotCombo = 0,
  ElementShotCombo = 1,
  CircleCombo = 2,
  SubWeaponCombo = 3,
  ShieldCombo = 4,
  FireCombo = 5,
  IceCombo = 6,
  ElectricCombo = 7,
  AirCombo = 8,
  None = 9,
};

enum class ElementType : int32_t { None = 0, Fire = 1, Ice = 2, Thunder = 3, Air = 4, Max = 5 };

enum class TalentType : int32_t {
  None = -1,
  Start = 0,
  Hp01 = 1,
  Attack01 = 2,
  Defence01 = 3,
  Heal01 = 4,
  ReductionPhysics01 = 6,
  ReductionBullet01 = 7,
  AttackSpeed01 = 8,
  Avoid01 = 9,
  AddSkill01 = 10,
  ExpBonus01 = 11,
  MoneyBonus01 = 12,
  CriticalKill01 = 13,
  StartDush01 = 14,
  DamageUpDistance01 = 15,
  CriticalUp01 = 16,
  SpeedUp01 = 17,
  ExtraLife01 = 18,
  DamageUpElement01 = 19,
  DamageUpCombo01 = 20,
  DamageUpDress01 = 21,
  DamageUpCircle01 = 22,
  DamageUpFlyingEnemy01 = 23,
  DamageUpFixedEnemy01 = 24,
  DamageUpGroundEnemy01 = 25,
  Attack02 = 26,
  Attack03 = 27,
  Defence02 = 28,
  ReductionPhysics02 = 29,
  ReductionBullet02 = 30,
  Hp02 = 31,
};

enum class StageSize : int32_t { S = 0, M = 1, L = 2 };

// A higher number is a better rank.
enum class ClearRank : int32_t { None = 0, C = 1, B = 2, A = 3, S = 4 };

// How a screen change is presented.
enum class LoadingType : int32_t { None = 0, Fade = 1, Loading = 2 };

}  // namespace pomra
