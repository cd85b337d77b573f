#include "game/frame/EnumNames.h"

namespace pomra {

std::string_view ToString(SkillType v) {
  switch (v) {
    case SkillType::_Min:
      return "_Min";
    case SkillType::HPHeal:
      return "HPHeal";
    case SkillType::AttackBoostBig:
      return "AttackBoostBig";
    case SkillType::AttackBoostSmall:
      return "AttackBoostSmall";
    case SkillType::AttackSpeedBoost:
      return "AttackSpeedBoost";
    case SkillType::CriticalBig:
      return "CriticalBig";
    case SkillType::CriticalSmall:
      return "CriticalSmall";
    case SkillType::StrongHeart:
      return "StrongHeart";
    case SkillType::HpBoost:
      return "HpBoost";
    case SkillType::MultiShot:
      return "MultiShot";
    case SkillType::PlusForward:
      return "PlusForward";
    case SkillType::PlusSide:
      return "PlusSide";
    case SkillType::PlusDiagonal:
      return "PlusDiagonal";
    case SkillType::PlusBack:
      return "PlusBack";
    case SkillType::BulletFire:
      return "BulletFire";
    case SkillType::BulletIce:
      return "BulletIce";
    case SkillType::BulletThunder:
      return "BulletThunder";
    case SkillType::BulletAir:
      return "BulletAir";
    case SkillType::BounceEnemy:
      return "BounceEnemy";
    case SkillType::BounceWall:
      return "BounceWall";
    case SkillType::HeadShot:
      return "HeadShot";
    case SkillType::Adrenaline:
      return "Adrenaline";
    case SkillType::PiercingShot:
      return "PiercingShot";
    case SkillType::Shield:
      return "Shield";
    case SkillType::Reflection:
      return "Reflection";
    case SkillType::Invincible:
      return "Invincible";
    case SkillType::CircleFire:
      return "CircleFire";
    case SkillType::CircleIce:
      return "CircleIce";
    case SkillType::CircleThunder:
      return "CircleThunder";
    case SkillType::CircleAir:
      return "CircleAir";
    case SkillType::SubFire:
      return "SubFire";
    case SkillType::SubIce:
      return "SubIce";
    case SkillType::SubThunder:
      return "SubThunder";
    case SkillType::SubAir:
      return "SubAir";
    case SkillType::SlowBullet:
      return "SlowBullet";
    case SkillType::ExtraLife:
      return "ExtraLife";
    case SkillType::Transparent:
      return "Transparent";
    case SkillType::HealOnAttack:
      return "HealOnAttack";
    case SkillType::HealOnKill:
      return "HealOnKill";
    case SkillType::ShieldUp:
      return "ShieldUp";
    case SkillType::DefenceUp:
      return "DefenceUp";
    case SkillType::AvoidanceUp:
      return "AvoidanceUp";
    case SkillType::None:
      return "None";
    case SkillType::_Max:
      return "_Max";
  }
  return "?";
}

template <>
std::span<const SkillType> EnumValues<SkillType>() {
  static constexpr SkillType kValues[] = {SkillType::_Min,
                                          SkillType::HPHeal,
                                          SkillType::AttackBoostBig,
                                          SkillType::AttackBoostSmall,
                                          SkillType::AttackSpeedBoost,
                                          SkillType::CriticalBig,
                                          SkillType::CriticalSmall,
                                          SkillType::StrongHeart,
                                          SkillType::HpBoost,
                                          SkillType::MultiShot,
                                          SkillType::PlusForward,
                                          SkillType::PlusSide,
                                          SkillType::PlusDiagonal,
                                          SkillType::PlusBack,
                                          SkillType::BulletFire,
                                          SkillType::BulletIce,
                                          SkillType::BulletThunder,
                                          SkillType::BulletAir,
                                          SkillType::BounceEnemy,
                                          SkillType::BounceWall,
                                          SkillType::HeadShot,
                                          SkillType::Adrenaline,
                                          SkillType::PiercingShot,
                                          SkillType::Shield,
                                          SkillType::Reflection,
                                          SkillType::Invincible,
                                          SkillType::CircleFire,
                                          SkillType::CircleIce,
                                          SkillType::CircleThunder,
                                          SkillType::CircleAir,
                                          SkillType::SubFire,
                                          SkillType::SubIce,
                                          SkillType::SubThunder,
                                          SkillType::SubAir,
                                          SkillType::SlowBullet,
                                          SkillType::ExtraLife,
                                          SkillType::Transparent,
                                          SkillType::HealOnAttack,
                                          SkillType::HealOnKill,
                                          SkillType::ShieldUp,
                                          SkillType::DefenceUp,
                                          SkillType::AvoidanceUp,
                                          SkillType::None,
                                          SkillType::_Max};
  return kValues;
}

std::string_view ToString(ComboType v) {
  switch (v) {
    case ComboType::AddShotCombo:
      return "AddShotCombo";
    case ComboType::ElementShotCombo:
      return "ElementShotCombo";
    case ComboType::CircleCombo:
      return "CircleCombo";
    case ComboType::SubWeaponCombo:
      return "SubWeaponCombo";
    case ComboType::ShieldCombo:
      return "ShieldCombo";
    case ComboType::FireCombo:
      return "FireCombo";
    case ComboType::IceCombo:
      return "IceCombo";
    case ComboType::ElectricCombo:
      return "ElectricCombo";
    case ComboType::AirCombo:
      return "AirCombo";
    case ComboType::None:
      return "None";
  }
  return "?";
}

template <>
std::span<const ComboType> EnumValues<ComboType>() {
  static constexpr ComboType kValues[] = {ComboType::AddShotCombo, ComboType::ElementShotCombo,
                                          ComboType::CircleCombo,  ComboType::SubWeaponCombo,
                                          ComboType::ShieldCombo,  ComboType::FireCombo,
                                          ComboType::IceCombo,     ComboType::ElectricCombo,
                                          ComboType::AirCombo,     ComboType::None};
  return kValues;
}

std::string_view ToString(ElementType v) {
  switch (v) {
    case ElementType::None:
      return "None";
    case ElementType::Fire:
      return "Fire";
    case ElementType::Ice:
      return "Ice";
    case ElementType::Thunder:
      return "Thunder";
    case ElementType::Air:
      return "Air";
    case ElementType::Max:
      return "Max";
  }
  return "?";
}

template <>
std::span<const ElementType> EnumValues<ElementType>() {
  static constexpr ElementType kValues[] = {ElementType::None,    ElementType::Fire, ElementType::Ice,
                                            ElementType::Thunder, ElementType::Air,  ElementType::Max};
  return kValues;
}

std::string_view ToString(TalentType v) {
  switch (v) {
    case TalentType::None:
      return "None";
    case TalentType::Start:
      return "Start";
    case TalentType::Hp01:
      return "Hp01";
    case TalentType::Attack01:
      return "Attack01";
    case TalentType::Defence01:
      return "Defence01";
    case TalentType::Heal01:
      return "Heal01";
    case TalentType::ReductionPhysics01:
      return "ReductionPhysics01";
    case TalentType::ReductionBullet01:
      return "ReductionBullet01";
    case TalentType::AttackSpeed01:
      return "AttackSpeed01";
    case TalentType::Avoid01:
      return "Avoid01";
    case TalentType::AddSkill01:
      return "AddSkill01";
    case TalentType::ExpBonus01:
      return "ExpBonus01";
    case TalentType::MoneyBonus01:
      return "MoneyBonus01";
    case TalentType::CriticalKill01:
      return "CriticalKill01";
    case TalentType::StartDush01:
      return "StartDush01";
    case TalentType::DamageUpDistance01:
      return "DamageUpDistance01";
    case TalentType::CriticalUp01:
      return "CriticalUp01";
    case TalentType::SpeedUp01:
      return "SpeedUp01";
    case TalentType::ExtraLife01:
      return "ExtraLife01";
    case TalentType::DamageUpElement01:
      return "DamageUpElement01";
    case TalentType::DamageUpCombo01:
      return "DamageUpCombo01";
    case TalentType::DamageUpDress01:
      return "DamageUpDress01";
    case TalentType::DamageUpCircle01:
      return "DamageUpCircle01";
    case TalentType::DamageUpFlyingEnemy01:
      return "DamageUpFlyingEnemy01";
    case TalentType::DamageUpFixedEnemy01:
      return "DamageUpFixedEnemy01";
    case TalentType::DamageUpGroundEnemy01:
      return "DamageUpGroundEnemy01";
    case TalentType::Attack02:
      return "Attack02";
    case TalentType::Attack03:
      return "Attack03";
    case TalentType::Defence02:
      return "Defence02";
    case TalentType::ReductionPhysics02:
      return "ReductionPhysics02";
    case TalentType::ReductionBullet02:
      return "ReductionBullet02";
    case TalentType::Hp02:
      return "Hp02";
  }
  return "?";
}

template <>
std::span<const TalentType> EnumValues<TalentType>() {
  static constexpr TalentType kValues[] = {TalentType::None,
                                           TalentType::Start,
                                           TalentType::Hp01,
                                           TalentType::Attack01,
                                           TalentType::Defence01,
                                           TalentType::Heal01,
                                           TalentType::ReductionPhysics01,
                                           TalentType::ReductionBullet01,
                                           TalentType::AttackSpeed01,
                                           TalentType::Avoid01,
                                           TalentType::AddSkill01,
                                           TalentType::ExpBonus01,
                                           TalentType::MoneyBonus01,
                                           TalentType::CriticalKill01,
                                           TalentType::StartDush01,
                                           TalentType::DamageUpDistance01,
                                           TalentType::CriticalUp01,
                                           TalentType::SpeedUp01,
                                           TalentType::ExtraLife01,
                                           TalentType::DamageUpElement01,
                                           TalentType::DamageUpCombo01,
                                           TalentType::DamageUpDress01,
                                           TalentType::DamageUpCircle01,
                                           TalentType::DamageUpFlyingEnemy01,
                                           TalentType::DamageUpFixedEnemy01,
                                           TalentType::DamageUpGroundEnemy01,
                                           TalentType::Attack02,
                                           TalentType::Attack03,
                                           TalentType::Defence02,
                                           TalentType::ReductionPhysics02,
                                           TalentType::ReductionBullet02,
                                           TalentType::Hp02};
  return kValues;
}

std::string_view ToString(StageSize v) {
  switch (v) {
    case StageSize::S:
      return "S";
    case StageSize::M:
      return "M";
    case StageSize::L:
      return "L";
  }
  return "?";
}

template <>
std::span<const StageSize> EnumValues<StageSize>() {
  static constexpr StageSize kValues[] = {StageSize::S, StageSize::M, StageSize::L};
  return kValues;
}

std::string_view ToString(ClearRank v) {
  switch (v) {
    case ClearRank::None:
      return "None";
    case ClearRank::C:
      return "C";
    case ClearRank::B:
      return "B";
    case ClearRank::A:
      return "A";
    case ClearRank::S:
      return "S";
  }
  return "?";
}

template <>
std::span<const ClearRank> EnumValues<ClearRank>() {
  static constexpr ClearRank kValues[] = {ClearRank::None, ClearRank::C, ClearRank::B, ClearRank::A, ClearRank::S};
  return kValues;
}

std::string_view ToString(LoadingType v) {
  switch (v) {
    case LoadingType::None:
      return "None";
    case LoadingType::Fade:
      return "Fade";
    case LoadingType::Loading:
      return "Loading";
  }
  return "?";
}

template <>
std::span<const LoadingType> EnumValues<LoadingType>() {
  static constexpr LoadingType kValues[] = {LoadingType::None, LoadingType::Fade, LoadingType::Loading};
  return kValues;
}

}  // namespace pomra
