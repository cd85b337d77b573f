#include "game/ads/ADListner.h"

#include "engine/core/Log.h"

namespace pomra {

void ADListner::OnAdsReady(const std::string& placementId) {
  engine::Log::Info("ready ads " + placementId);
  _ready = true;
}

void ADListner::OnAdsDidError(const std::string& message) { engine::Log::Error(message + " ads error"); }

void ADListner::OnAdsDidStart(const std::string& placementId) { engine::Log::Info("start ads " + placementId); }

void ADListner::OnAdsDidFinish(const std::string& placementId, ShowResult result) {
  // Cleared first: the action may show the next video itself.
  auto finish = onFinish;
  if (finish) finish(result);
}

}  // namespace pomra
