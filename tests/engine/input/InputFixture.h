#pragma once
// A fresh world and input on a 540 x 960 screen (half the reference size, so
// reference coordinates are screen pixels doubled), plus builders of the SDL
// events the window's pump would hand over.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine::testing {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application::Reset();
    Input::Reset();
    InstallInputSystem();
    Screen::SetDeviceSize(540, 960);
  }
  void TearDown() override {
    Input::Reset();
    Screen::SetDeviceSize(1080, 1920);
  }

  static void Send(const SDL_Event& e) { Input::HandleSdlEvent(&e); }
  static void Frame() { Application::Frame(); }

  static SDL_Event Key(SDL_Scancode sc, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  static SDL_Event MouseButton(int x, int y, bool down, uint8_t button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  static SDL_Event MouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
  }
  // x, y in 0..1 of the window, as SDL reports fingers.
  static SDL_Event Finger(uint32_t type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, int16_t value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<uint8_t>(axis);
    e.caxis.value = value;
    return e;
  }
  static SDL_Event PadButton(SDL_JoystickID pad, SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<uint8_t>(b);
    return e;
  }
};

}  // namespace engine::testing
