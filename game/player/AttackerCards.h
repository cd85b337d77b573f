#pragma once
// Who hit the heroine, told without a look-up. Every attacker (an enemy, an
// enemy's bullet or particle attack) leaves a card under its object's id when
// it wakes; a hit reads the card of the object it names. Ids carry a
// generation, so a card outlives nothing: a new object in a reused slot has
// none until it leaves its own.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/player/PlayerDamageFormula.h"

namespace engine {
class GameObject;
}

namespace pomra {

class EnemyBase;

class AttackerCards {
 public:
  using Kind = PlayerDamageFormula::AttackerKind;
  // The enemy behind the attack at the moment of the hit (a pooled bullet
  // changes owners from shot to shot), or null.
  using EnemyOf = EnemyBase* (*)(const engine::Behaviour* attacker);

  // From the attacker's Awake; a second card for the same object replaces the first.
  static void Leave(const engine::Behaviour* attacker, Kind kind, EnemyOf enemyOf);
  // From its OnDestroy.
  static void Remove(const engine::Behaviour* attacker);

  struct Found {
    Kind kind = Kind::None;
    EnemyBase* enemy = nullptr;
  };
  // The card of obj, or kind None when it left none.
  static Found Read(const engine::GameObject* obj);

 private:
  struct Card {
    uint32_t generation = 0;  // of the object's id; 0: no card
    Kind kind = Kind::None;
    const engine::Behaviour* attacker = nullptr;
    EnemyOf enemyOf = nullptr;
  };
  static inline std::vector<Card> _cards;  // by object id index
};

}  // namespace pomra
