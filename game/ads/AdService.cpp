/*
 * Plays one video at a time and tells the registered listeners about it: ready, started, then
 * finished, or an error when Show cannot begin one. Update announces both placements READY_DELAY
 * after Initialize, and ends the videos that have no overlay. With an overlay, the countdown there
 * ends the video through OnOverlayEnd; both routes meet in Finish. _showing holds the placement
 * from Show to Finish, which is what turns away a second video in between.
 */
#include "game/ads/AdService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/ads/ADListner.h"
#include "game/ads/AdVideoOverlay.h"
#include "game/frame/GameDefine.h"
#include "game/frame/ResourceManager.h"

namespace pomra {

// Matching is exact and case-sensitive. On false, mode keeps the value it had.
bool AdService::ParseMode(const std::string& text, Mode& mode) {
  if (text == "finished") return mode = Mode::Finished, true;
  if (text == "skipped") return mode = Mode::Skipped, true;
  if (text == "failed") return mode = Mode::Failed, true;
  if (text == "none") return mode = Mode::None, true;
  return false;
}

void AdService::Initialize(const std::string& gameId, bool testMode) {
  _gameId = gameId;
  _initialized = true;
  // A repeated call restarts the wait but does not take back a ready report already made.
  _sinceInit = 0;
  if (gameId.empty()) engine::Log::Warning("ads: no game id set (POMRA_ADS_GAME_ID); the local videos play anyway");
}

void AdService::AddListener(ADListner* listener) {
  if (!listener) return;
  _listeners.push_back(listener);
  // A listener that comes late hears what the others heard.
  if (_readyReported) {
    listener->OnAdsReady(GameDefine::AD_SKIP);
    listener->OnAdsReady(GameDefine::AD_NO_SKIP);
  }
}

void AdService::RemoveListener(ADListner* listener) {
  _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), listener), _listeners.end());
}

void AdService::Show(const std::string& placementId) {
  if (!_readyReported || IsShowing()) {
    for (ADListner* l : _listeners) l->OnAdsDidError("no video ready for " + placementId);
    return;
  }
  // Set before the start reports, so a listener that asks IsShowing sees true.
  _showing = placementId;
  for (ADListner* l : _listeners) l->OnAdsDidStart(placementId);
  if (_mode != Mode::Normal) {
    // Left to Update, so Show has returned before any finish report runs.
    _finishNextFrame = true;
    return;
  }
  auto tmpl = ResourceManager::Load<engine::Template>(OVERLAY_PATH);
  AdVideoOverlay* overlay = tmpl ? tmpl->Instantiate<AdVideoOverlay>(transform()) : nullptr;
  if (!overlay) {
    engine::Log::Error(std::string("ads: no overlay template ") + OVERLAY_PATH);
    // In Normal mode Update turns this into Finished, so whoever waits for the video still gets an
    // answer.
    _finishNextFrame = true;
    return;
  }
  _overlay = overlay->gameObject();
  overlay->Play(VIDEO_SECONDS, placementId == GameDefine::AD_SKIP);
}

void AdService::OnOverlayEnd(ShowResult result) {
  if (engine::GameObject* go = _overlay.get()) engine::World::Get().Destroy(go);
  _overlay = nullptr;
  Finish(result);
}

void AdService::Finish(ShowResult result) {
  // Copied and cleared before the reports: a listener may then call Show from its finish report
  // without being refused.
  const std::string placement = _showing;
  _showing.clear();
  for (ADListner* l : _listeners) l->OnAdsDidFinish(placement, result);
}

void AdService::Update() {
  if (!_initialized) return;
  if (!_readyReported && _mode != Mode::None) {
    _sinceInit += engine::Time::unscaledDeltaTime();
    if (_sinceInit >= READY_DELAY) {
      _readyReported = true;
      for (ADListner* l : _listeners) {
        l->OnAdsReady(GameDefine::AD_SKIP);
        l->OnAdsReady(GameDefine::AD_NO_SKIP);
      }
    }
  }
  if (_finishNextFrame) {
    // Lowered before Finish, since a listener that shows another video there raises it again for
    // the next frame.
    _finishNextFrame = false;
    ShowResult result = ShowResult::Finished;
    if (_mode == Mode::Skipped) result = ShowResult::Skipped;
    if (_mode == Mode::Failed) result = ShowResult::Failed;
    Finish(result);
  }
}

}  // namespace pomra
