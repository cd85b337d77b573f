/*
 * Defines seven 32-bit enumerations from list macros, each of which applies the macro passed as X
 * to all its entries. Here X is POMRA_ENUM_ENTRY, which is undefined again at the end, while the
 * lists stay defined so that EnumNames.cpp can expand them in its own way. The order of entries
 * matters too, because the value lists follow it.
 */
#pragma once
// The game's shared enumerations. Values are stored in save files and tables:
// never renumber them.
//
// Each enumeration is listed once, as X(name, value) entries; the enum itself,
// its names (ToString) and its value list (EnumValues, EnumNames.h) are all
// expanded from that one list, so a new value cannot be missed by any of them.

#include <cstdint>

namespace pomra {

// X(HPHeal, 0) becomes "HPHeal = 0,"; an enum allows the comma after its last entry.
#define POMRA_ENUM_ENTRY(name, value) name = value,

// The numbers have gaps (17, 18, 31, 36, 37, 39 and 42), so counting from _Min to _Max meets
// values without a name; go through EnumValues instead. _Min, None and _Max are entries as well,
// so EnumValues returns them and IsDefined accepts them. A // comment cannot stand inside the
// list, as the backslash would join the next line to it.
#define POMRA_SKILL_TYPES(X) \
  X(_Min, -1)                \
  X(HPHeal, 0)               \
  X(AttackBoostBig, 1)       \
  X(AttackBoostSmall, 2)     \
  X(AttackSpeedBoost, 3)     \
  X(CriticalBig, 4)          \
  X(CriticalSmall, 5)        \
  X(StrongHeart, 6)          \
  X(HpBoost, 7)              \
  X(MultiShot, 8)            \
  X(PlusForward, 9)          \
  X(PlusSide, 10)            \
  X(PlusDiagonal, 11)        \
  X(PlusBack, 12)            \
  X(BulletFire, 13)          \
  X(BulletIce, 14)           \
  X(BulletThunder, 15)       \
  X(BulletAir, 16)           \
  X(BounceEnemy, 19)         \
  X(BounceWall, 20)          \
  X(HeadShot, 21)            \
  X(Adrenaline, 22)          \
  X(PiercingShot, 23)        \
  X(Shield, 24)              \
  X(Reflection, 25)          \
  X(Invincible, 26)          \
  X(CircleFire, 27)          \
  X(CircleIce, 28)           \
  X(CircleThunder, 29)       \
  X(CircleAir, 30)           \
  X(SubFire, 32)             \
  X(SubIce, 33)              \
  X(SubThunder, 34)          \
  X(SubAir, 35)              \
  X(SlowBullet, 38)          \
  X(ExtraLife, 40)           \
  X(Transparent, 41)         \
  X(HealOnAttack, 43)        \
  X(HealOnKill, 44)          \
  X(ShieldUp, 45)            \
  X(DefenceUp, 46)           \
  X(AvoidanceUp, 47)         \
  X(None, 48)                \
  X(_Max, 49)

// With the fixed int32_t type, casting any stored 32-bit number is well defined even if it names
// no skill; IsDefined tells the difference.
enum class SkillType : int32_t { POMRA_SKILL_TYPES(POMRA_ENUM_ENTRY) };

// None comes last here, so a zeroed ComboType reads as AddShotCombo and "no combo" has to be set
// explicitly.
#define POMRA_COMBO_TYPES(X) \
  X(AddShotCombo, 0)         \
  X(ElementShotCombo, 1)     \
  X(CircleCombo, 2)          \
  X(SubWeaponCombo, 3)       \
  X(ShieldCombo, 4)          \
  X(FireCombo, 5)            \
  X(IceCombo, 6)             \
  X(ElectricCombo, 7)        \
  X(AirCombo, 8)             \
  X(None, 9)

enum class ComboType : int32_t { POMRA_COMBO_TYPES(POMRA_ENUM_ENTRY) };

// None is 0, so a zeroed value means no element. Max is one past Air, which makes it the size of
// an array indexed from None to Air.
#define POMRA_ELEMENT_TYPES(X) \
  X(None, 0)                   \
  X(Fire, 1)                   \
  X(Ice, 2)                    \
  X(Thunder, 3)                \
  X(Air, 4)                    \
  X(Max, 5)

enum class ElementType : int32_t { POMRA_ELEMENT_TYPES(POMRA_ENUM_ENTRY) };

// None is -1 and cannot serve as an array index; 5 is unused. Tiers are not adjacent: Hp01 is 1
// but Hp02 is 31, so the next tier cannot be found by adding to the number.
#define POMRA_TALENT_TYPES(X)  \
  X(None, -1)                  \
  X(Start, 0)                  \
  X(Hp01, 1)                   \
  X(Attack01, 2)               \
  X(Defence01, 3)              \
  X(Heal01, 4)                 \
  X(ReductionPhysics01, 6)     \
  X(ReductionBullet01, 7)      \
  X(AttackSpeed01, 8)          \
  X(Avoid01, 9)                \
  X(AddSkill01, 10)            \
  X(ExpBonus01, 11)            \
  X(MoneyBonus01, 12)          \
  X(CriticalKill01, 13)        \
  X(StartDush01, 14)           \
  X(DamageUpDistance01, 15)    \
  X(CriticalUp01, 16)          \
  X(SpeedUp01, 17)             \
  X(ExtraLife01, 18)           \
  X(DamageUpElement01, 19)     \
  X(DamageUpCombo01, 20)       \
  X(DamageUpDress01, 21)       \
  X(DamageUpCircle01, 22)      \
  X(DamageUpFlyingEnemy01, 23) \
  X(DamageUpFixedEnemy01, 24)  \
  X(DamageUpGroundEnemy01, 25) \
  X(Attack02, 26)              \
  X(Attack03, 27)              \
  X(Defence02, 28)             \
  X(ReductionPhysics02, 29)    \
  X(ReductionBullet02, 30)     \
  X(Hp02, 31)

enum class TalentType : int32_t { POMRA_TALENT_TYPES(POMRA_ENUM_ENTRY) };

// These values are the keys of both corner tables in GameDefine, so a new size needs an entry in
// each.
#define POMRA_STAGE_SIZES(X) \
  X(S, 0)                    \
  X(M, 1)                    \
  X(L, 2)

enum class StageSize : int32_t { POMRA_STAGE_SIZES(POMRA_ENUM_ENTRY) };

// A higher number is a better rank.
#define POMRA_CLEAR_RANKS(X) \
  X(None, 0)                 \
  X(C, 1)                    \
  X(B, 2)                    \
  X(A, 3)                    \
  X(S, 4)

// Scoped enumerators still compare with < and >, so ranks can be ordered without a cast.
enum class ClearRank : int32_t { POMRA_CLEAR_RANKS(POMRA_ENUM_ENTRY) };

// How a screen change is presented.
#define POMRA_LOADING_TYPES(X) \
  X(None, 0)                   \
  X(Fade, 1)                   \
  X(Loading, 2)

enum class LoadingType : int32_t { POMRA_LOADING_TYPES(POMRA_ENUM_ENTRY) };

#undef POMRA_ENUM_ENTRY

}  // namespace pomra
