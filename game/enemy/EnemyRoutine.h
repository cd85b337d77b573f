#pragma once
// A short timed script of an enemy on the frame clock (a strike window, a
// string of strikes), stepped by hand so that starting one costs nothing:
// enemies start them many times a second and must not allocate.
//
//   void Kind::RunStrike() {
//     for (int step; (step = _strike.Take()) >= 0;) switch (step) {
//       case 0: _strike.WaitSeconds(0.5f); break;
//       case 1: Show(); _strike.WaitFrames(3); break;
//       default: Hide(); _strike.Stop(); break;
//     }
//   }
//   Start: _strike.Start(); RunStrike();   Each frame: _strike.Tick(dt); RunStrike();

namespace pomra {

class EnemyRoutine {
 public:
  void Start() {
    _running = true;
    _step = 0;
    _seconds = 0;
    _frames = 0;
  }
  void Stop() { _running = false; }
  bool IsRunning() const { return _running; }

  // One frame passes.
  void Tick(float dt) {
    if (!_running) return;
    if (_frames > 0)
      --_frames;
    else if (_seconds > 0)
      _seconds -= dt;
  }
  // The index of the step that is due now, or -1 while waiting or stopped.
  int Take() {
    if (!_running || _frames > 0 || _seconds > 0) return -1;
    return _step++;
  }
  void WaitSeconds(float seconds) {
    _seconds = seconds;
    _frames = 0;
  }
  void WaitFrames(int frames) {
    _frames = frames;
    _seconds = 0;
  }

 private:
  bool _running = false;
  int _step = 0;
  float _seconds = 0;
  int _frames = 0;
};

}  // namespace pomra
