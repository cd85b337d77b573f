/*
 * Advances the engine's clocks: each frame moves the scaled and unscaled ones, each fixed step
 * moves its own.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(float unscaledDt) {
  _unscaledDeltaTime = unscaledDt;
  _deltaTime = unscaledDt * _timeScale;
  _unscaledTime += unscaledDt;
  _time += _deltaTime;
  // Exponential smoothing over roughly ten frames.
  _smoothDeltaTime = _frameCount == 0 ? _deltaTime : _smoothDeltaTime + (_deltaTime - _smoothDeltaTime) * 0.1f;
  // Counted last, so the first frame still sees zero above and seeds the smoothed value.
  ++_frameCount;
}

void Time::BeginFixedStep() {
  _inFixedStep = true;
  _fixedTime += _fixedDeltaTime;
}

void Time::Reset() {
  _deltaTime = _unscaledDeltaTime = _smoothDeltaTime = 0;
  _fixedDeltaTime = 0.02f;
  _timeScale = 1.0f;
  _time = _unscaledTime = _fixedTime = 0;
  _frameCount = 0;
  _inFixedStep = false;
  _targetFrameRate = 30;
}

}  // namespace engine
