#include "engine/core/Application.h"

#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"

namespace engine {

void Application::Frame(double realDt) {
  if (_simulated || realDt <= 0) realDt = 1.0 / (Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 30);
  // A long stall (debugger, window drag) must not fire a burst of steps.
  if (realDt > 0.25) realDt = 0.25;
  Time::BeginFrame(static_cast<float>(realDt));
  World& w = World::Get();
  _fixedAccumulator += Time::deltaTime();
  const float step = Time::fixedDeltaTime();
  // The small tolerance keeps 3 frames of 1/30 s equal to 5 steps of 0.02 s.
  while (_fixedAccumulator + 1e-9 >= step) {
    _fixedAccumulator -= step;
    Time::BeginFixedStep();
    w.FixedStep(step);
    Time::EndFixedStep();
  }
  w.Update(Time::deltaTime());
  Routines::Tick(Time::deltaTime(), Time::unscaledDeltaTime());
  Tweens::Tick(Time::deltaTime(), Time::unscaledDeltaTime());
  w.LateUpdate(Time::deltaTime());
  w.EndFrame();
}

void Application::Pause(bool paused) { World::Get().SendApplicationPause(paused); }

void Application::Quit() {
  if (_quit) return;
  _quit = true;
  World::Get().SendApplicationQuit();
}

void Application::Reset() {
  Routines::Clear();
  Tweens::KillAll();
  World::Get().Reset();
  Time::Reset();
  Resources::ClearCache();
  _fixedAccumulator = 0;
  _quit = false;
}

}  // namespace engine
