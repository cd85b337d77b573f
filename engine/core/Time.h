#pragma once
// Frame and game time. Application advances it; everything reads it here.

#include <cstdint>

namespace engine {

class Time {
 public:
  // Seconds of the current frame, scaled; inside a fixed step, the step length.
  static float deltaTime() { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
  static float unscaledDeltaTime() { return _unscaledDeltaTime; }
  // Length of one physics step in seconds. 0.02 s: fine enough for bullets
  // at 30 units/s to look ahead one step (0.6 units) against thin walls.
  static float fixedDeltaTime() { return _fixedDeltaTime; }
  static void set_fixedDeltaTime(float s) { _fixedDeltaTime = s; }
  static float timeScale() { return _timeScale; }
  static void set_timeScale(float s) { _timeScale = s < 0 ? 0 : s; }
  // Scaled seconds since start (advanced per frame and per fixed step).
  static double time() { return _inFixedStep ? _fixedTime : _time; }
  static double unscaledTime() { return _unscaledTime; }
  // Real seconds since start (the simulated clock when headless).
  static double realtimeSinceStartup() { return _unscaledTime; }
  static float smoothDeltaTime() { return _smoothDeltaTime; }
  static int64_t frameCount() { return _frameCount; }
  static bool inFixedTimeStep() { return _inFixedStep; }
  static int targetFrameRate() { return _targetFrameRate; }
  static void set_targetFrameRate(int fps) { _targetFrameRate = fps; }

  // Used by Application.
  static void BeginFrame(float unscaledDt);
  static void BeginFixedStep();
  static void EndFixedStep() { _inFixedStep = false; }
  static void Reset();

 private:
  static inline float _deltaTime = 0, _unscaledDeltaTime = 0, _smoothDeltaTime = 0;
  static inline float _fixedDeltaTime = 0.02f, _timeScale = 1.0f;
  static inline double _time = 0, _unscaledTime = 0, _fixedTime = 0;
  static inline int64_t _frameCount = 0;
  static inline bool _inFixedStep = false;
  static inline int _targetFrameRate = 30;
};

}  // namespace engine
