#pragma once
// The frame loop. Each Frame(): time advances, fixed steps run for the time
// that has passed, then Update, routines, tweens, LateUpdate and the end of
// the frame. A headless run advances a simulated clock by exactly one frame of
// 1 / targetFrameRate per call and never sleeps.

#include <cstdint>
#include <functional>

namespace engine {

class Application {
 public:
  // Real-time pacing (sleep to the target frame rate) or the simulated clock.
  static void SetSimulatedClock(bool simulated) { _simulated = simulated; }
  static bool simulatedClock() { return _simulated; }
  // Runs one frame; `realDt` is ignored with the simulated clock.
  static void Frame(double realDt = 0);
  static void Pause(bool paused);  // application sent to background / back
  static void Quit();              // OnApplicationQuit to everyone, then stop
  static bool quitRequested() { return _quit; }
  // Fixed steps start afresh from the next frame: the steps fall on the
  // frames the same way whatever ran before (a level loading mid-session).
  static void RestartFixedSteps() { _fixedAccumulator = 0; }
  static void Reset();  // tests: fresh time, routines, tweens and world

 private:
  static inline bool _simulated = true;
  static inline bool _quit = false;
  static inline double _fixedAccumulator = 0;
};

}  // namespace engine
