#pragma once
// A gold piece an enemy scattered. Only a display: the gold is paid by the
// stage when the floor is cleared. It lies where it fell until then, and then
// flies to the heroine and goes back to its pool. Runs on the engine's own
// frame so the flight goes on while the update loop is paused.

#include "engine/core/Ref.h"
#include "game/frame/ObjectPool.h"

namespace pomra {

class PlayerController;

class MoneyObject : public PoolingObject {
  ENGINE_COMPONENT(MoneyObject)
 public:
  static constexpr float DELAY_TIMER = 0.5f;  // seconds before a collected piece moves
  static constexpr float MAX_TIMER = 10.0f;   // seconds after which it is returned anyway
  static constexpr float MOVE_STEP = 0.4f;    // units per frame
  static constexpr float ARRIVE_DISTANCE = 0.3f;

  void Initialize() override;
  void OnPop() override;
  void OnPush() override;
  void Update() override;

  // Starts the flight to the heroine.
  void Collect();
  bool IsCollect() const { return _isCollect; }

 private:
  bool _isCollect = false;
  engine::Ref<engine::GameObject> _playerObject;
  engine::Transform* _transform = nullptr;
  float _timer = 0;
};

}  // namespace pomra
