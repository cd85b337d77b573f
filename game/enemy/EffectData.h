#pragma once
// Where an effect was placed while authoring a sequence; nothing at run time
// reads it.

#include <string>

#include "engine/core/Archive.h"
#include "engine/core/Math.h"

namespace pomra {

struct EffectData {
  bool foldout = false;
  bool foldoutTransform = false;
  float time = 0;  // seconds into the sequence
  std::string effect;  // resource path of the effect template
  engine::Vector3 position = engine::Vector3::zero();
  engine::Vector3 rotation = engine::Vector3::zero();  // Euler degrees
  engine::Vector3 scale = engine::Vector3::one();
  int sortingLayerId = 0;
  int sortingOrder = 0;

  void Serialize(engine::Archive& ar) {
    ar("foldout", foldout)("foldoutTransform", foldoutTransform)("time", time)("effect", effect);
    ar("position", position)("rotation", rotation)("scale", scale)("sortingLayerId", sortingLayerId);
    ar("sortingOrder", sortingOrder);
  }
};

}  // namespace pomra
