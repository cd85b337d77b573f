// The game's two calls into the advertising service.
#include "engine/core/Log.h"
#include "game/ads/ADListner.h"
#include "game/ads/AdService.h"
#include "game/frame/GameDefine.h"
#include "game/frame/Utils.h"

namespace pomra {

void Utils::InitializeAd() {
  if (!_adListener) _adListener = new ADListner();  // lives as long as the program
  AdService* service = AdService::Instance();
  service->AddListener(_adListener);
  service->Initialize(GameDefine::ADS_GAME_ID(), false);
}

void Utils::ShowAD(std::function<void(ShowResult)> callback, bool skipable) {
  // Without a ready video nothing shows and the callback never runs.
  if (!_adListener || !_adListener->Ready() || !AdService::HasInstance()) return;
  _adListener->onFinish = std::move(callback);
  AdService::Instance()->Show(skipable ? GameDefine::AD_SKIP : GameDefine::AD_NO_SKIP);
}

void Utils::ShutdownAd() {
  if (_adListener && AdService::HasInstance()) AdService::Instance()->RemoveListener(_adListener);
  delete _adListener;
  _adListener = nullptr;
}

bool Utils::IsAdReady() { return _adListener && _adListener->Ready() && AdService::HasInstance(); }

}  // namespace pomra
