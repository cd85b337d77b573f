/*
 * Adds each effect component type to the ComponentTypes registry; a further effect component needs
 * its own include and Register call here.
 */
#include "engine/fx/FxComponents.h"

#include "engine/core/ComponentTypes.h"
#include "engine/fx/LineRendererComponent.h"
#include "engine/fx/ParticleSystemComponent.h"
#include "engine/fx/TrailRendererComponent.h"

namespace engine {

void RegisterFxComponents() {
  ComponentTypes::Register<ParticleSystem>();
  ComponentTypes::Register<LineRenderer>();
  ComponentTypes::Register<TrailRenderer>();
}

}  // namespace engine
