#pragma once
// The standard easing curves: t in [0, 1] -> eased progress (Back and
// Elastic overshoot).

#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

float Evaluate(Ease ease, float t);
// "OutQuad" -> Ease::OutQuad; false when the name is unknown.
bool ParseEase(std::string_view name, Ease& out);

}  // namespace engine
