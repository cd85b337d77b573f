/*
 * Counts a video down in real time and reports its end once to AdService, as Finished at zero or
 * Skipped from the button. Play has to come before the first Update, because the time left starts
 * at 0.
 */
#include "game/ads/AdVideoOverlay.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/ads/AdService.h"

namespace pomra {

void AdVideoOverlay::Play(float seconds, bool skipable) {
  _left = seconds;
  _skipable = skipable;
  if (ButtonCommon* skip = _skipButton.get()) {
    skip->gameObject()->SetActive(skipable);
    skip->SetClickCallback([this] { Skip(); });
  }
  ShowCount();
}

void AdVideoOverlay::ShowCount() {
  // Rounded up: 4.2 seconds left shows 5, and 0 appears only when time is up.
  const int count = static_cast<int>(std::ceil(_left > 0 ? _left : 0));
  if (count == _shown) return;
  _shown = count;
  if (engine::ui::Text* t = _countText.get()) t->text = std::to_string(count);
}

void AdVideoOverlay::Skip() {
  if (_ended || !_skipable) return;
  _ended = true;
  if (AdService::HasInstance()) AdService::Instance()->OnOverlayEnd(ShowResult::Skipped);
}

void AdVideoOverlay::Update() {
  if (_ended) return;
  _left -= engine::Time::unscaledDeltaTime();
  ShowCount();
  if (_left > 0) return;
  _ended = true;
  if (AdService::HasInstance()) AdService::Instance()->OnOverlayEnd(ShowResult::Finished);
}

}  // namespace pomra
