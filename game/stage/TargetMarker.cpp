#include "game/stage/TargetMarker.h"

namespace pomra {

void TargetMarker::Awake() {
  _transform = transform();
  gameObject()->SetActive(false);
}

void TargetMarker::SetActive(bool visible) { gameObject()->SetActive(visible); }

void TargetMarker::SetTarget(EnemyBase* enemy) {
  _target = enemy;
  UpdatePosition();
}

void TargetMarker::LateUpdate() { UpdatePosition(); }

void TargetMarker::UpdatePosition() {}

}  // namespace pomra
