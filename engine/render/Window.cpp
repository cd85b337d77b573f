/*
 * Opens a window with an OpenGL 3.3 core context through SDL, passes on quit and full-screen
 * input, and paces the frames shown. Create builds the object step by step and returns null on
 * failure, leaving the destructor to undo whatever was already stored in it. Offscreen mode runs
 * through all of it: the window is hidden, stays out of full screen, and is neither swapped nor
 * paced.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

namespace engine {

namespace {
void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

// A non-empty SDL_VIDEODRIVER counts as having a display, so Create does not override the driver
// chosen there.
bool NoDisplay() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && *driver) return false;
  return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
}
}  // namespace

std::unique_ptr<Window> Window::Create(const WindowDef& def, std::string* error) {
  // Headless machines have no X server: the offscreen driver renders through EGL.
  if (def.offscreen && NoDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SetError(error, std::string("render: cannot start SDL video: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // all 3D drawing goes to render targets

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (def.offscreen) flags |= SDL_WINDOW_HIDDEN;
  if (def.resizable && !def.offscreen) flags |= SDL_WINDOW_RESIZABLE;
  if (def.fullscreen && !def.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

  std::unique_ptr<Window> w(new Window());
  w->def_ = def;
  w->fullscreen_ = def.fullscreen && !def.offscreen;
  SDL_Window* sw =
      SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width, def.height, flags);
  if (!sw) {
    SetError(error, std::string("render: cannot create a window: ") + SDL_GetError());
    // window_ is still null here, so the destructor would not undo the SDL_InitSubSystem above.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  w->window_ = sw;
  SDL_GLContext ctx = SDL_GL_CreateContext(sw);
  if (!ctx) {
    SetError(error, std::string("render: no OpenGL 3.3 core context: ") + SDL_GetError());
    return nullptr;  // the destructor closes the window
  }
  w->context_ = ctx;
  // epoxy gives the version as major * 10 + minor: 33 is 3.3, and 21 would be printed as 2.1. It
  // asks the current context, which SDL_GL_CreateContext has just set.
  if (epoxy_gl_version() < 33) {
    SetError(error, "render: OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                        std::to_string(epoxy_gl_version() % 10));
    return nullptr;
  }
  SDL_GL_SetSwapInterval(def.vsync && !def.offscreen ? 1 : 0);
  return w;
}

// Copes with a window that Create left half built, and deletes the context before the window it
// was made for.
Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) {
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

bool Window::HandleEvent(const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  if (e.type == SDL_QUIT) return true;
  // Key repeats are ignored, so holding F11 toggles once.
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) ToggleFullscreen();
  return false;
}

bool Window::PumpEvents() {
  SDL_Event e;
  // A quit does not stop the loop, so events queued behind it are still handled.
  bool quit = false;
  while (SDL_PollEvent(&e)) quit |= HandleEvent(&e);
  return !quit;
}

void Window::ToggleFullscreen() {
  if (def_.offscreen) return;
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_), fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

int Window::DrawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  return w;
}

int Window::DrawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  return h;
}

void Window::MakeCurrent() {
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

void Window::SwapAndPace() {
  ++presents_;
  if (!def_.offscreen) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
  // Leaving here also keeps a rate of zero out of the division below.
  if (def_.targetFps <= 0 || def_.offscreen) return;
  // Pacing only decides when frames are shown; the simulation never reads this clock.
  const uint64_t freq = SDL_GetPerformanceFrequency();
  const uint64_t slot = freq / static_cast<uint64_t>(def_.targetFps);
  uint64_t now = SDL_GetPerformanceCounter();
  if (lastFrame_ != 0 && now - lastFrame_ < slot) {
    // At 30 fps with a counter of 1,000,000,000 ticks a second, a slot is 33,333,333 ticks; 20 ms
    // after the last frame, 13 whole ms remain. It sleeps for 12, as SDL_Delay may overrun, and
    // spins for the rest.
    const uint64_t waitMs = (slot - (now - lastFrame_)) * 1000 / freq;
    if (waitMs > 1) SDL_Delay(static_cast<Uint32>(waitMs - 1));
    while (SDL_GetPerformanceCounter() - lastFrame_ < slot) {
    }
    // The schedule below advances by one slot from lastFrame_ rather than from this time, so small
    // overruns do not add up.
    now = SDL_GetPerformanceCounter();
  }
  // Late frames restart the schedule instead of rushing to catch up.
  lastFrame_ = (lastFrame_ != 0 && now - lastFrame_ < slot * 2) ? lastFrame_ + slot : now;
}

// Asks whichever context is current on the calling thread, so this window's must be current.
std::string Window::Describe() const {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string(version ? version : "?") + " / " + (renderer ? renderer : "?");
}

}  // namespace engine
