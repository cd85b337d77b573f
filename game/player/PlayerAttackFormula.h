#pragma once
// The numbers of the heroine's automatic attack, apart from any object so
// each rule can be checked alone: the damage a volley carries, the volley
// schedule of one attack cycle and the bullets a volley is made of.

#include <array>
#include <cstdint>
#include <span>

#include "game/frame/Enums.h"
#include "game/player/Bullet.h"

namespace pomra {

class PlayerParams;

class PlayerAttackFormula {
 public:
  // Where a bullet of a volley leaves from.
  enum class Emitter : int32_t { Center = 0, Left = 1, Right = 2 };

  struct BulletSkillDirection {
    SkillType skillType;
    std::array<Bullet::Direction, 2> directions;
    int directionCount;
  };
  // The extra directions of the shot skills, in firing order.
  static constexpr std::array<BulletSkillDirection, 4> BULLET_SKILL_DIRECTIONS = {{
      {SkillType::PlusForward, {Bullet::Direction::Forward, Bullet::Direction::Forward}, 1},
      {SkillType::PlusSide, {Bullet::Direction::Left, Bullet::Direction::Right}, 2},
      {SkillType::PlusDiagonal, {Bullet::Direction::ForwardLeft, Bullet::Direction::ForwardRight}, 2},
      {SkillType::PlusBack, {Bullet::Direction::Back, Bullet::Direction::Back}, 1},
  }};

  // Bonus of the element combos and the element and element-shot talents and
  // combo, all on the default attack o.
  static int32_t ElementBonus(const PlayerParams& params, std::span<const ElementType> elems);
  // a − trunc(a × p × 0.01) in exact decimals, p the values of the multi-shot
  // and forward-shot skills owned (once each, whatever their levels).
  static int32_t MultiShotReduction(int32_t a, int32_t multiShotLevel, float multiShotValue, int32_t plusForwardLevel,
                                    float plusForwardValue);
  // The damage every bullet of a volley carries.
  static int32_t VolleyDamage(const PlayerParams& params, bool isCritical, std::span<const ElementType> elems);

  // One frame of the schedule at cycle position t (0..1): volley k fires once
  // t reaches step × (k + 1) and may fire again only after t fell below it.
  // Returns a bit per volley fired this frame.
  static uint32_t MultiShotStep(float t, int32_t multiShotLevel, float step, std::span<bool> flags);

  // Calls fn(emitter, direction) for every bullet of a volley, in order.
  template <class Fn>
  static void ForEachShot(const PlayerParams& params, Fn&& fn);
  // Levels of the shot skills, as ForEachShot reads them.
  static int32_t ShotCount(SkillType skill, int32_t level) {
    return skill == SkillType::PlusForward ? level + 1 : level;
  }

 private:
  static int32_t SkillLevel(const PlayerParams& params, SkillType skill);
};

template <class Fn>
void PlayerAttackFormula::ForEachShot(const PlayerParams& params, Fn&& fn) {
  for (const BulletSkillDirection& entry : BULLET_SKILL_DIRECTIONS) {
    const int32_t c = ShotCount(entry.skillType, SkillLevel(params, entry.skillType));
    for (int32_t i = 0; i < c; ++i)
      for (int d = 0; d < entry.directionCount; ++d) {
        Emitter emitter = Emitter::Center;
        // Two forward bullets leave side by side; more overlap from the centre.
        if (entry.skillType == SkillType::PlusForward && c == 2) emitter = i == 0 ? Emitter::Left : Emitter::Right;
        fn(emitter, entry.directions[static_cast<size_t>(d)]);
      }
  }
}

}  // namespace pomra
