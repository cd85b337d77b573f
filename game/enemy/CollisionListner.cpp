/*
 * Passes trigger entries on to a callback that is registered once per event type.
 */
#include "game/enemy/CollisionListner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace pomra {

void CollisionListner::AddListner(ListenType listenType, Callback onEvent) {
  const auto i = static_cast<size_t>(listenType);
  // There is one slot, so a value other than 0 is ignored without a message.
  if (i >= _listeners.size()) return;
  if (_listeners[i]) {
    engine::Log::Warning(std::string("すでに含んでる ") + "OnTriigerEnter");
    return;
  }
  _listeners[i] = std::move(onEvent);
}

void CollisionListner::SetActive(bool active) { gameObject()->SetActive(active); }

void CollisionListner::OnTriggerEnter(engine::Collider* other) {
  // Without a registered callback the entry is dropped; calling an empty std::function would
  // throw.
  if (auto& cb = _listeners[static_cast<size_t>(ListenType::OnTriigerEnter)]) cb(other);
}

}  // namespace pomra
