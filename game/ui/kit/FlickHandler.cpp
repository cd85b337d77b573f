/*
 * Compares where a drag ended with where it was pressed and reports a direction once, at the end
 * of the drag.
 */
#include "game/ui/kit/FlickHandler.h"

#include <cmath>

namespace pomra {

bool FlickHandler::Classify(engine::Vector2 delta, float threshold, Direction& out) {
  const float ax = std::fabs(delta.x);
  const float ay = std::fabs(delta.y);
  if (std::fmax(ax, ay) < threshold) return false;
  // A tie counts as vertical: with threshold 100, (120, 120) is Up, while (120, -80) is Right.
  if (ax > ay) {
    out = delta.x > 0 ? Direction::Right : Direction::Left;
  } else {
    out = delta.y > 0 ? Direction::Up : Direction::Down;
  }
  return true;
}

void FlickHandler::OnEndDrag(engine::ui::PointerEventData& e) {
  // Screen pixels grow downwards; the flick's "up" is the player's up.
  const engine::Vector2 delta{e.position.x - e.pressPosition.x, e.pressPosition.y - e.position.y};
  Direction direction;
  if (!Classify(delta, threshold, direction)) return;
  // Calls a copy, so the callback may replace or clear `_onFlick` while it runs.
  if (auto callback = _onFlick) callback(direction);
}

}  // namespace pomra
