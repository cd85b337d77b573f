/*
 * Enters the video service and its overlay in the engine's component registry, one Register call
 * per type.
 */
#include "game/ads/AdsComponents.h"

#include "engine/core/ComponentTypes.h"
#include "game/ads/AdService.h"
#include "game/ads/AdVideoOverlay.h"

namespace pomra {

void RegisterAdsComponents() {
  engine::ComponentTypes::Register<AdService>();
  engine::ComponentTypes::Register<AdVideoOverlay>();
}

}  // namespace pomra
