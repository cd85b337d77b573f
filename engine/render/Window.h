#pragma once
// The game window and its OpenGL 3.3 core context. With `offscreen` (or
// SDL_VIDEODRIVER=offscreen, no display needed) the window stays hidden and
// everything is drawn into render targets only: --screenshot and tests.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct WindowDef {
  std::string title = "pomra";
  int width = 540;  // window pixels, portrait by default
  int height = 960;
  bool resizable = true;
  bool fullscreen = false;
  bool offscreen = false;
  bool vsync = true;
  int targetFps = 30;  // Present() waits so frames are at least 1/targetFps apart; 0 = no wait
};

class Window {
 public:
  // Null and a message when SDL or the GL context cannot be created.
  static std::unique_ptr<Window> Create(const WindowDef& def, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Feeds one SDL_Event (passed as a pointer so this header stays SDL-free).
  // Handles F11 (full screen) and size changes; returns true when the event
  // asked the application to quit.
  bool HandleEvent(const void* sdlEvent);
  // Drains SDL's queue through HandleEvent; for tools that have no input layer.
  // Returns false once a quit was requested.
  bool PumpEvents();

  void ToggleFullscreen();
  bool IsFullscreen() const { return fullscreen_; }
  bool IsOffscreen() const { return def_.offscreen; }
  void SetTargetFps(int fps) { def_.targetFps = fps; }
  // Size of the window's drawable area in pixels.
  int DrawableWidth() const;
  int DrawableHeight() const;

  // Swaps buffers (nothing to swap offscreen) and waits for the frame slot.
  void SwapAndPace();
  // Frames shown so far (SwapAndPace calls): one per frame, or the pacing halves the rate.
  uint64_t presentCount() const { return presents_; }
  void MakeCurrent();

  // "3.3 core / llvmpipe ..." for logs.
  std::string Describe() const;

 private:
  Window() = default;
  WindowDef def_;
  void* window_ = nullptr;   // SDL_Window*
  void* context_ = nullptr;  // SDL_GLContext
  bool fullscreen_ = false;
  uint64_t lastFrame_ = 0;  // performance counter of the previous present
  uint64_t presents_ = 0;
};

}  // namespace engine
