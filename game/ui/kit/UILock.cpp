#include "game/ui/kit/UILock.h"

#include <string>

#include "engine/core/Log.h"

namespace pomra {

void UILock::Lock() {
  ++_lockCount;
  engine::Log::Debug("LockCount " + std::to_string(_lockCount));
}

void UILock::UnLock() {
  --_lockCount;
  engine::Log::Debug("LockCount " + std::to_string(_lockCount));
  // Left negative on purpose: the next Lock brings it back towards 0, and the
  // line points at whoever unlocked twice.
  if (_lockCount < 0) engine::Log::Error("_lockCountがマイナスはおかしい");
}

void UILock::UnLockForce() { _lockCount = 0; }

}  // namespace pomra
