/*
 * Keeps lights listed in a registry from construction until destruction.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

Light::Light() { RenderRegistry<Light>::Add(this); }

Light::~Light() { RenderRegistry<Light>::Remove(this); }

}  // namespace engine
