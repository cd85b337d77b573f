/*
 * A popped piece looks up the player and lies still until Collect starts the timer. Update then
 * flies it over, and arrival, timeout or a lost player all end in a push back to the pool.
 */
#include "game/stage/MoneyObject.h"

#include "engine/core/Time.h"
#include "game/stage/MoneyObjectPool.h"
#include "game/stage/StageController.h"

namespace pomra {

void MoneyObject::Initialize() { _transform = transform(); }

void MoneyObject::OnPop() {
  PoolingObject::OnPop();
  _playerObject = nullptr;
  if (StageController::HasInstance())
    if (engine::Transform* player = StageController::Instance()->PlayerTransform())
      _playerObject = player->gameObject();
}

void MoneyObject::OnPush() {
  PoolingObject::OnPush();
  // A reused piece must not start out in flight.
  _isCollect = false;
}

void MoneyObject::Collect() {
  _timer = 0;
  _isCollect = true;
}

void MoneyObject::Update() {
  if (!_isCollect) return;
  engine::GameObject* player = _playerObject.get();
  if (!player || !_transform) {
    MoneyObjectPool::Push(this);
    return;
  }
  _timer += engine::Time::deltaTime();
  if (_timer < DELAY_TIMER) return;
  if (_timer > MAX_TIMER) {
    MoneyObjectPool::Push(this);
    return;
  }
  const engine::Vector3 target = player->transform()->position();
  // MoveTowards does not overshoot, so a piece within 0.4 of the target lands on it and passes the
  // arrival test.
  const engine::Vector3 next = engine::Vector3::MoveTowards(_transform->position(), target, MOVE_STEP);
  _transform->set_position(next);
  if (engine::Vector3::Distance(next, target) < ARRIVE_DISTANCE) MoneyObjectPool::Push(this);
}

}  // namespace pomra
