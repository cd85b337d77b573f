#pragma once
// A soft dark disc on the ground under a character, following the object
// across the floor at the ground's height.

#include "engine/core/Behaviour.h"

namespace engine {

class BlobShadow : public Behaviour {
  ENGINE_COMPONENT(BlobShadow)
 public:
  BlobShadow();
  ~BlobShadow() override;

  void Serialize(Archive& ar) override {
    ar("radius", radius)("offset", offset)("strength", strength)("groundHeight", groundHeight);
  }

  float radius = 0.5f;      // world units
  Vector3 offset{0, 0, 0};  // world units from the object, on the ground plane (y is added to the ground)
  float strength = 0.45f;   // darkness at the centre, 0..1
  float groundHeight = 0;   // world y of the floor the disc lies on
};

}  // namespace engine
