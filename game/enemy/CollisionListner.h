#pragma once
// A trigger volume that hands its entries to whoever registered for them
// (the heroine's orbiting circles use one each).

#include <array>
#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.h"

namespace pomra {

class CollisionListner : public engine::Behaviour {
  ENGINE_COMPONENT(CollisionListner)
 public:
  enum class ListenType : int32_t { OnTriigerEnter = 0 };
  using Callback = std::function<void(engine::Collider*)>;

  // A second callback for the same type is refused with a warning; the
  // first stays.
  void AddListner(ListenType listenType, Callback onEvent);
  void SetActive(bool active);
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  std::array<Callback, 1> _listeners;
};

}  // namespace pomra
