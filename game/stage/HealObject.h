#pragma once
// The floor's heal: hidden beside its carrier until the carrier dies, then it
// flies to the heroine and heals her on arrival (or after MAX_TIMER at the
// latest, so a heal is never lost to a chase).

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pomra {

class HealObject : public engine::Behaviour {
  ENGINE_COMPONENT(HealObject)
 public:
  static constexpr const char* PATH = "Prefabs/Stage/HealObject";
  static constexpr float DELAY_TIMER = 0.6f;
  static constexpr float MAX_TIMER = 10.0f;
  static constexpr float MOVE_STEP = 0.4f;  // units per frame
  static constexpr float ARRIVE_DISTANCE = 0.3f;

  void Setup(int32_t healValue);
  // Called by the carrier's death after moving the heal to its position.
  void Collect();
  void Update() override;

  bool IsCollect() const { return _isCollect; }
  int32_t HealValue() const { return _healValue; }

 private:
  void Apply();

  bool _isCollect = false;
  engine::Ref<engine::GameObject> _playerObject;
  engine::Transform* _transform = nullptr;
  float _timer = 0;
  int32_t _healValue = 0;
};

}  // namespace pomra
