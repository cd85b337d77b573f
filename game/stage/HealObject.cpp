/*
 * Setup has to run before Collect, because it caches the transform and the player that the flight
 * needs. Collect shows the object and restarts the timer; Update then waits, moves it and ends in
 * Apply.
 */
#include "game/stage/HealObject.h"

#include "engine/core/Time.h"
#include "game/stage/StageController.h"

namespace pomra {

void HealObject::Setup(int32_t healValue) {
  _healValue = healValue;
  _transform = transform();
  _playerObject = nullptr;
  if (StageController::HasInstance())
    if (engine::Transform* player = StageController::Instance()->PlayerTransform())
      _playerObject = player->gameObject();
  gameObject()->SetActive(false);
}

void HealObject::Collect() {
  _timer = 0;
  _isCollect = true;
  gameObject()->SetActive(true);
}

void HealObject::Update() {
  if (!_isCollect) return;
  engine::GameObject* player = _playerObject.get();
  if (!player || !_transform) {
    _isCollect = false;
    return;
  }
  _timer += engine::Time::deltaTime();
  if (_timer < DELAY_TIMER) return;
  // The timer includes the starting delay, which leaves at most about 9.4 seconds of flight.
  if (_timer > MAX_TIMER) {
    Apply();
    return;
  }
  const engine::Vector3 target = player->transform()->position();
  const engine::Vector3 next = engine::Vector3::MoveTowards(_transform->position(), target, MOVE_STEP);
  _transform->set_position(next);
  if (engine::Vector3::Distance(next, target) < ARRIVE_DISTANCE) Apply();
}

void HealObject::Apply() {
  // Cleared first so that one Collect heals no more than once.
  _isCollect = false;
  gameObject()->SetActive(false);
  if (!StageController::HasInstance()) return;
  StageController::Instance()->HealPlayer(_healValue);
}

}  // namespace pomra
