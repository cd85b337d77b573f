#pragma once
// The on-screen frame counter a window shows behind F3: the mean time from
// one present to the next over the last 30 frames and the rate it gives,
// drawn in the top-left corner with a small built-in pixel font so that it
// needs no font file and works in any scene.

#include <cstdint>

namespace engine {

class Renderer;

class FrameCounter {
 public:
  void Toggle() { _visible = !_visible; }
  bool visible() const { return _visible; }
  // One frame took `ms` milliseconds, present to present.
  void AddFrame(double ms);
  // "33.3 MS 30.0 FPS", or "-- MS" before the first frame; into `out` (at least 24 bytes).
  void Format(char* out, int size) const;
  // Puts the counter into the renderer's UI pass (nothing when hidden).
  void Submit(Renderer& renderer) const;

 private:
  static constexpr int kFrames = 30;
  bool _visible = false;
  double _times[kFrames] = {};
  int _count = 0, _next = 0;
};

}  // namespace engine
