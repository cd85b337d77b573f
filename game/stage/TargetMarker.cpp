/*
 * Keeps one of two rings at the target's x and z, at a fixed height. SetTarget picks the ring, and
 * LateUpdate follows the enemy until it dies or goes inactive, when the marker hides and forgets
 * it.
 */
#include "game/stage/TargetMarker.h"

#include "game/stage/StageEnemyLink.h"

namespace pomra {

void TargetMarker::Awake() {
  _transform = transform();
  gameObject()->SetActive(false);
}

void TargetMarker::SetActive(bool visible) { gameObject()->SetActive(visible); }

void TargetMarker::SetTarget(EnemyBase* enemy) {
  _target = enemy;
  _targetObject = enemy ? StageEnemyLink::ObjectOf(enemy) : nullptr;
  const bool boss = enemy && StageEnemyLink::IsBoss(enemy);
  if (engine::GameObject* m = _marker.get()) m->SetActive(!boss);
  if (engine::GameObject* m = _bossMarker.get()) m->SetActive(boss);
  UpdatePosition();
}

void TargetMarker::LateUpdate() { UpdatePosition(); }

void TargetMarker::UpdatePosition() {
  if (!_target) return;
  engine::GameObject* go = _targetObject.get();
  // The object reference is tested first: _target is a raw pointer, not to be read once its enemy
  // is gone.
  if (go && go->activeInHierarchy() && !StageEnemyLink::IsDie(_target)) {
    const engine::Vector3 p = StageEnemyLink::Position(_target);
    const engine::Vector3 o = StageEnemyLink::TargetMarkerOffset(_target);
    _transform->set_position({p.x + o.x, HEIGHT, p.z + o.z});
    return;
  }
  SetActive(false);
  _target = nullptr;
  _targetObject = nullptr;
}

}  // namespace pomra
