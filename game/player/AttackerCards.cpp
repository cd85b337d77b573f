/*
 * Keeps one card per engine object slot, so that a hit object leads straight to its attacker's
 * kind; the enemy is asked for through the card's function at each Read, not stored.
 */
#include "game/player/AttackerCards.h"

#include "engine/core/GameObject.h"

namespace pomra {

void AttackerCards::Leave(const engine::Behaviour* attacker, Kind kind, EnemyOf enemyOf) {
  const engine::ObjectId id = attacker->gameObject()->id();
  if (_cards.size() <= id.index) _cards.resize(id.index + 1);
  _cards[id.index] = {id.generation, kind, attacker, enemyOf};
}

void AttackerCards::Remove(const engine::Behaviour* attacker) {
  const engine::ObjectId id = attacker->gameObject()->id();
  // The attacker test keeps the owner of a replaced card from erasing its successor's.
  if (id.index < _cards.size() && _cards[id.index].attacker == attacker) _cards[id.index] = {};
}

AttackerCards::Found AttackerCards::Read(const engine::GameObject* obj) {
  if (!obj) return {};
  const engine::ObjectId id = obj->id();
  if (id.index >= _cards.size()) return {};
  const Card& c = _cards[id.index];
  // Generation 0 marks a slot that resize filled but nobody claimed.
  if (c.generation != id.generation || c.generation == 0) return {};
  return {c.kind, c.enemyOf ? c.enemyOf(c.attacker) : nullptr};
}

}  // namespace pomra
