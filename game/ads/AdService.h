#pragma once
// The advertising service of this build: a local stand-in with the SDK's
// shape (initialise with a game id, register listeners, show a placement by
// name, reports to the listeners). A video is a full-screen overlay with a
// countdown; "video" can be skipped, "rewardedVideo" cannot. Placements
// become ready a moment after start-up. A fixed mode (--ads) makes every
// video end at once with one result, or (none) never become ready.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ads/ShowResult.h"
#include "game/frame/MonoSingleton.h"

namespace pomra {

class ADListner;
class AdVideoOverlay;

class AdService : public MonoSingleton<AdService> {
  ENGINE_COMPONENT(AdService)
 public:
  enum class Mode : int32_t { Normal = 0, Finished = 1, Skipped = 2, Failed = 3, None = 4 };
  static constexpr float READY_DELAY = 1.0f;    // seconds of real time after initialising
  static constexpr float VIDEO_SECONDS = 5.0f;  // a video's length in the overlay
  static constexpr const char* OVERLAY_PATH = "Prefabs/UI/AdVideoOverlay";

  bool DontDestroy() const override { return true; }

  static void SetMode(Mode mode) { _mode = mode; }
  static Mode GetMode() { return _mode; }
  // "finished", "skipped", "failed", "none"; false for anything else.
  static bool ParseMode(const std::string& text, Mode& mode);

  void Initialize(const std::string& gameId, bool testMode);
  void AddListener(ADListner* listener);
  void RemoveListener(ADListner* listener);
  void Show(const std::string& placementId);
  bool IsShowing() const { return !_showing.empty(); }
  bool IsInitialized() const { return _initialized; }
  const std::string& GameId() const { return _gameId; }

  // The overlay's reports.
  void OnOverlayEnd(ShowResult result);
  void Update() override;

 private:
  void Finish(ShowResult result);

  static inline Mode _mode = Mode::Normal;
  std::vector<ADListner*> _listeners;
  std::string _gameId;
  bool _initialized = false;
  bool _readyReported = false;
  float _sinceInit = 0;
  std::string _showing;  // the placement on screen, empty when none
  bool _finishNextFrame = false;
  engine::Ref<engine::GameObject> _overlay;
};

}  // namespace pomra
