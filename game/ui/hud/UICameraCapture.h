#pragma once
// A picture of the screen as the player sees it. The frame on screen is read
// on the next frame, so the caller waits for the callback (an empty picture
// when nothing is drawn, as in headless runs).

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/render/Image.h"

namespace pomra {

class UICameraCapture : public engine::Behaviour {
  ENGINE_COMPONENT(UICameraCapture)
 public:
  using OnCapture = std::function<void(engine::Image&)>;
  static void Take(OnCapture onCapture);
  void Update() override;

 private:
  OnCapture _onCapture;
  bool _waitedFrame = false;
};

}  // namespace pomra
