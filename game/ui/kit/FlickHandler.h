#pragma once
// Turns a finished drag into a flick direction when it went far enough
// (screen pixels, the larger axis decides). Used for paging.

#include <functional>

#include "engine/ui/UiBehaviour.h"

namespace pomra {

class FlickHandler : public engine::ui::UiBehaviour,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler {
  ENGINE_COMPONENT(FlickHandler)
 public:
  enum class Direction : int { Left = 0, Right = 1, Up = 2, Down = 3 };

  float threshold = 100;  // pixels the drag must cover on its larger axis

  void Serialize(engine::Archive& ar) override { ar("threshold", threshold); }

  void SetCallback(std::function<void(Direction)> callback) { _onFlick = std::move(callback); }

  // The flick a drag from press to release makes; false when it is too short.
  // `delta` is in y-up coordinates (release minus press).
  static bool Classify(engine::Vector2 delta, float threshold, Direction& out);

  void OnBeginDrag(engine::ui::PointerEventData& e) override {}
  void OnDrag(engine::ui::PointerEventData& e) override {}
  void OnEndDrag(engine::ui::PointerEventData& e) override;
  void OnDestroy() override { _onFlick = nullptr; }

 private:
  std::function<void(Direction)> _onFlick;
};

}  // namespace pomra
