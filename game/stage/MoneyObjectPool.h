#pragma once
// The scene's stock of gold pieces, made when the stage starts.

#include "game/frame/ObjectPool.h"
#include "game/stage/MoneyObject.h"

namespace pomra {

class MoneyObjectPool : public ObjectPool<MoneyObject, MoneyObjectPool> {
  ENGINE_COMPONENT(MoneyObjectPool)
 public:
  static constexpr int POOL_SIZE = 100;
  int PoolSize() const override { return POOL_SIZE; }
};

}  // namespace pomra
