#pragma once
// The stage screen's stock of damage numbers, made when the screen starts.
// It sits under the screen's canvas, so every number draws in one batch.

#include "game/frame/ObjectPool.h"
#include "game/ui/hud/DamageText.h"

namespace pomra {

class DamageTextPool : public ObjectPool<DamageText, DamageTextPool> {
  ENGINE_COMPONENT(DamageTextPool)
 public:
  // A crowded floor shows a few numbers per enemy at once.
  int PoolSize() const override { return _poolSize; }
  void Serialize(engine::Archive& ar) override {
    ObjectPool<DamageText, DamageTextPool>::Serialize(ar);
    ar("_poolSize", _poolSize);
  }
  int _poolSize = 60;
};

}  // namespace pomra
