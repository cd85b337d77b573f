#pragma once
// What the game hears from the advertising service: a placement became
// ready, an error, a video started, a video finished with its result.

#include <functional>
#include <string>

#include "game/ads/ShowResult.h"

namespace pomra {

class ADListner {
 public:
  // False until the first ready report; never reset.
  bool Ready() const { return _ready; }
  std::function<void(ShowResult)> onFinish;

  void OnAdsReady(const std::string& placementId);
  void OnAdsDidError(const std::string& message);
  void OnAdsDidStart(const std::string& placementId);
  void OnAdsDidFinish(const std::string& placementId, ShowResult result);

 private:
  bool _ready = false;
};

}  // namespace pomra
