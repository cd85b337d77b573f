// SDL events -> the input queue. Only this file knows SDL's event layout.

#include <SDL2/SDL.h>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/internal/InputState.h"

namespace engine {

using input_detail::GetState;
using input_detail::RawEvent;

namespace {

// Translates SDL events into the engine's own input events. HandleSdlEvent takes one event at a
// time: keys go on through InjectKey and fingers through HandleFinger to InjectPointer, while
// mouse and pad events are filled into a RawEvent and queued by Enqueue at the end. Positions pass
// through WindowToScreen first. The shared input state holds the window size and mapping, the
// fingers now down and the open controllers. Pads are opened only once the controller subsystem
// runs, which EnableGameControllers starts.
KeyCode FromScancode(SDL_Scancode sc) {
  // The offset is carried over, so C, two after A in SDL, becomes KeyCode::A + 2. This needs the
  // KeyCode letters to be consecutive and in the same order, and likewise the digits and function
  // keys below.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
  // SDL orders the digit row 1..9, 0.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_0:
      return KeyCode::Alpha0;
    case SDL_SCANCODE_UP:
      return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
      return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT:
      return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::RightArrow;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:  // a phone's back key pauses and closes as Esc does
      return KeyCode::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::Return;
    case SDL_SCANCODE_SPACE:
      return KeyCode::Space;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::Backspace;
    case SDL_SCANCODE_TAB:
      return KeyCode::Tab;
    case SDL_SCANCODE_DELETE:
      return KeyCode::Delete;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
      return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL:
      return KeyCode::RightControl;
    case SDL_SCANCODE_LALT:
      return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT:
      return KeyCode::RightAlt;
    // HandleSdlEvent drops keys that end up here.
    default:
      return KeyCode::None;
  }
}

// Gives the GamepadButton value as an int, or -1 for buttons the engine has no use for, which the
// caller must test before queueing.
int FromControllerButton(uint8_t b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return static_cast<int>(GamepadButton::A);
    case SDL_CONTROLLER_BUTTON_B:
      return static_cast<int>(GamepadButton::B);
    case SDL_CONTROLLER_BUTTON_X:
      return static_cast<int>(GamepadButton::X);
    case SDL_CONTROLLER_BUTTON_Y:
      return static_cast<int>(GamepadButton::Y);
    case SDL_CONTROLLER_BUTTON_BACK:
      return static_cast<int>(GamepadButton::Back);
    case SDL_CONTROLLER_BUTTON_START:
      return static_cast<int>(GamepadButton::Start);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return static_cast<int>(GamepadButton::LeftShoulder);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return static_cast<int>(GamepadButton::RightShoulder);
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return static_cast<int>(GamepadButton::DpadUp);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return static_cast<int>(GamepadButton::DpadDown);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return static_cast<int>(GamepadButton::DpadLeft);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return static_cast<int>(GamepadButton::DpadRight);
    default:
      return -1;
  }
}

// Without a mapping set, window pixels are taken as screen pixels unchanged.
Vector2 WindowToScreen(Vector2 windowPixel) {
  auto& s = GetState();
  return s.windowMapping ? s.windowMapping(windowPixel) : windowPixel;
}

// SDL gives finger positions as fractions of the window, so they are scaled to window pixels
// before the mapping: (0.5, 0.25) in a 1080 x 1920 window is (540, 480). While the window size
// isn't known, the Screen size stands in.
Vector2 FingerToScreen(float nx, float ny) {
  auto& s = GetState();
  float w = s.windowWidth > 0 ? float(s.windowWidth) : float(Screen::width());
  float h = s.windowHeight > 0 ? float(s.windowHeight) : float(Screen::height());
  return WindowToScreen({nx * w, ny * h});
}

// The numbers are those of recorded "mouse" members, 0 to 2. Further buttons give -1 and are
// ignored.
int MouseButtonIndex(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// Follows a finger from down to up under one engine id. SDL's finger id is only the key of the
// map; the id passed on comes from AllocateFingerId, which scripted gestures use too.
void HandleFinger(const SDL_TouchFingerEvent& f, uint32_t type) {
  // A mouse that SDL also reports as a finger is already pointer 0.
  if (f.touchId == SDL_MOUSE_TOUCHID) return;
  auto& s = GetState();
  const Vector2 pos = FingerToScreen(f.x, f.y);
  auto it = s.sdlFingers.find(f.fingerId);
  if (type == SDL_FINGERDOWN) {
    if (it != s.sdlFingers.end()) return;  // a repeated down of a finger already on the glass
    int id = Input::AllocateFingerId();
    s.sdlFingers[f.fingerId] = id;
    Input::InjectPointer(id, PointerPhase::Down, pos);
    return;
  }
  if (it == s.sdlFingers.end()) return;  // the down happened before we were listening
  // Copied out before the erase below, which makes `it` invalid.
  int id = it->second;
  if (type == SDL_FINGERUP) {
    // The entry has to go with the finger: if SDL used the same finger id again, the next down
    // would be taken for a repeat and ignored.
    s.sdlFingers.erase(it);
    Input::InjectPointer(id, PointerPhase::Up, pos);
  } else {
    Input::InjectPointer(id, PointerPhase::Move, pos);
  }
}

}  // namespace

// Events that need no translation return early; those that break out of the switch are queued at
// the end. A null pointer is ignored.
void Input::HandleSdlEvent(const void* sdlEvent) {
  if (!sdlEvent) return;
  const SDL_Event& ev = *static_cast<const SDL_Event*>(sdlEvent);
  RawEvent r;
  switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat of a held key is dropped, so holding it gives one down and one up.
      if (ev.key.repeat) return;
      KeyCode k = FromScancode(ev.key.keysym.scancode);
      if (k == KeyCode::None) return;
      InjectKey(k, ev.type == SDL_KEYDOWN);
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as fingers; SDL's mouse copies of them would double every tap.
      if (ev.button.which == SDL_TOUCH_MOUSEID) return;
      int b = MouseButtonIndex(ev.button.button);
      if (b < 0) return;
      r.kind = RawEvent::Kind::MouseButton;
      r.code = b;
      r.down = ev.type == SDL_MOUSEBUTTONDOWN;
      r.position = WindowToScreen({float(ev.button.x), float(ev.button.y)});
      break;
    }
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
      r.kind = RawEvent::Kind::MouseMove;
      r.position = WindowToScreen({float(ev.motion.x), float(ev.motion.y)});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      HandleFinger(ev.tfinger, ev.type);
      return;
    case SDL_CONTROLLERAXISMOTION:
      // Only the left stick is passed on; the right stick and the triggers are ignored.
      if (ev.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && ev.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
      r.kind = RawEvent::Kind::PadAxis;
      r.pad = ev.caxis.which;
      // Code 0 is x and 1 is y, and only y is negated below. SDL's range is -32768 to 32767, so a
      // y of -32767 becomes 1, and the extreme -32768 lands a hair above it.
      r.code = ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1;
      // SDL's y grows downwards; ours grows upwards like the Vertical axis.
      r.value = ev.caxis.value / 32767.0f * (r.code == 1 ? -1.0f : 1.0f);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      r.kind = RawEvent::Kind::PadButton;
      r.pad = ev.cbutton.which;
      r.code = FromControllerButton(ev.cbutton.button);
      if (r.code < 0) return;
      r.down = ev.type == SDL_CONTROLLERBUTTONDOWN;
      break;
    case SDL_CONTROLLERDEVICEADDED: {
      // Opening a controller needs the subsystem running.
      if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
      // For this event `which` is the device index; the others carry instance ids.
      if (SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which)) {
        // Stored under the instance id, because the removal event names the pad by it. The device
        // index can shift as pads come and go.
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        // Kept open because SDL reports axes and buttons only for opened controllers; the removal
        // case closes it again.
        GetState().openControllers[id] = c;
      }
      return;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto& open = GetState().openControllers;
      if (auto it = open.find(ev.cdevice.which); it != open.end()) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
        open.erase(it);
      }
      // Queued even if the pad wasn't in the map, so the removal is passed on either way.
      r.kind = RawEvent::Kind::PadRemoved;
      r.pad = ev.cdevice.which;
      break;
    }
    default:
      return;
  }
  input_detail::Enqueue(r);
}

// Can be called repeatedly: SDL counts subsystem starts, and the early return keeps that count
// from growing. Returns false if SDL can't start it. Pads already plugged in are then announced by
// SDL as added, so HandleSdlEvent opens them like later ones.
bool Input::EnableGameControllers() {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
  return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

}  // namespace engine
