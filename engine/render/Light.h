#pragma once
// A light as a component. Directional lights shine along the object's
// forward; the first enabled one lights the scene (later ones are ignored).
// Point lights (the floor lights) light what is within `range`.

#include <cstdint>

#include "engine/core/Behaviour.h"

namespace engine {

enum class LightType : uint8_t { Directional, Point };

class Light : public Behaviour {
  ENGINE_COMPONENT(Light)
 public:
  Light();
  ~Light() override;

  void Serialize(Archive& ar) override {
    ar("lightType", type)("color", color)("intensity", intensity)("range", range)("ambient", ambient);
  }

  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 0.8f;  // lit band = ambient + colour * intensity
  float range = 3;         // world units, point lights only
  // Documents write the type as "lightType" ("type" names the component).
  // Directional lights only: the scene's ambient light; alpha 0 = keep the renderer's.
  Color ambient{0, 0, 0, 0};
};

}  // namespace engine
