#pragma once
// The screen as the game sees it: its current size in pixels, the render
// resolution asked for, and the safe area. The window layer keeps it current
// and applies resolution requests; headless runs keep the values set here.

#include <functional>

namespace engine {

struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
};

class Screen {
 public:
  static int width() { return _width; }
  static int height() { return _height; }
  static bool fullScreen() { return _fullScreen; }
  // Requests a render resolution; the window shows it scaled.
  static void SetResolution(int width, int height, bool fullScreen) {
    _width = width;
    _height = height;
    _fullScreen = fullScreen;
    if (_onResolution) _onResolution(width, height, fullScreen);
  }
  static ScreenRect safeArea() {
    return _safeArea.width > 0 ? _safeArea : ScreenRect{0, 0, float(_width), float(_height)};
  }
  static void set_safeArea(ScreenRect r) { _safeArea = r; }
  // The window layer reports the device's own size here (before the game changes it).
  static void SetDeviceSize(int width, int height) {
    _width = width;
    _height = height;
  }
  static void OnResolutionRequest(std::function<void(int, int, bool)> fn) { _onResolution = std::move(fn); }

 private:
  static inline int _width = 1080, _height = 1920;
  static inline bool _fullScreen = true;
  static inline ScreenRect _safeArea{};
  static inline std::function<void(int, int, bool)> _onResolution;
};

}  // namespace engine
