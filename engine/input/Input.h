#pragma once
// What the player is doing this frame: keys, pointers (the mouse is pointer
// 0, each finger gets the lowest free id from 1), game controllers and the
// virtual stick of scripted input.
//
// Events reach the input in two ways that end in the same queue: the window's
// event pump hands SDL events to HandleSdlEvent, and an InputScript feeds its
// gestures through the Inject* entries. The queue is applied once per frame,
// at BeginFrame, so everything read during a frame (fixed steps, Update,
// LateUpdate) sees the same state. BeginFrame runs on its own the first time
// anything is read in a new frame (or, at the latest, in the input system's
// Update), so nobody has to call it; calling it is only for loops that want
// the state ready before anything reads it.
//
// Coordinates: screen pixels are the render resolution (engine::Screen), y
// down, origin top-left; reference coordinates are the same point on the
// 1080 x 1920 layout the UI is authored in.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"

namespace engine {

class InputScript;

inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;

struct PointerEvent {
  int pointerId = 0;  // 0 = mouse, 1.. = fingers
  PointerPhase phase = PointerPhase::Down;
  Vector2 position;           // screen pixels
  Vector2 referencePosition;  // 1080 x 1920 layout
  double time = 0;            // seconds since start, of the frame that received it
};

// A finger on the screen this frame; one that lifted this frame is still
// listed, with phase Up, and gone the frame after.
struct Touch {
  int pointerId = 1;
  PointerPhase phase = PointerPhase::Stationary;  // Down / Move / Stationary / Up this frame
  Vector2 position;                               // screen pixels
  Vector2 referencePosition;                      // 1080 x 1920 layout
  Vector2 deltaPosition;                          // screen pixels moved this frame
};

// Game actions that several devices can trigger.
enum class InputAction {
  Confirm,  // Return / Enter, gamepad A
  Pause,    // Escape, gamepad Start
};

class Input {
 public:
  // Keyboard.
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);  // went down this frame
  static bool GetKeyUp(KeyCode key);    // went up this frame
  // By name ("W", "Escape", "Enter"); an unknown name reads as not pressed.
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  // Any key, mouse button or gamepad button went down this frame (a first
  // finger counts, as it works the left mouse button).
  static bool anyKeyDown();

  // Mouse (pointer 0): buttons 0 left, 1 right, 2 middle. The first finger
  // down also holds button 0 and moves the mouse position, so mouse-style
  // checks answer taps; pointerEvents() still lists it as the finger.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();  // screen pixels

  // Pointers: every down, move and up of this frame, mouse and fingers, in
  // the order they happened. A mouse moves only while its left button is down.
  static const std::vector<PointerEvent>& pointerEvents();
  static int touchCount();
  static Touch GetTouch(int index);  // 0 <= index < touchCount(), in finger id order

  // Gamepads (any connected one).
  static bool GetButton(GamepadButton b);
  static bool GetButtonDown(GamepadButton b);
  static bool GetButtonUp(GamepadButton b);
  static Vector2 gamepadStick();  // left stick, y up, magnitude 0..1 after the dead zone

  static bool GetAction(InputAction a);
  static bool GetActionDown(InputAction a);
  static bool GetActionUp(InputAction a);

  // The scripted stick, y up, magnitude 0..1. The on-screen joystick adds it
  // to its own direction, so the stage reads scripted and real sticks alike.
  static Vector2 virtualStick();

  // "Horizontal" (A/D, Left/Right, sticks' x) and "Vertical" (S/W, Down/Up,
  // sticks' y, up positive), each clamped to -1..1; unknown names read 0.
  static float GetAxis(std::string_view name);
  // Both axes, magnitude at most 1 (a keyboard diagonal is not faster).
  static Vector2 moveAxis();

  // The window's event pump hands every SDL_Event here (as a pointer, so this
  // header stays SDL-free). Takes effect at the next frame.
  static void HandleSdlEvent(const void* sdlEvent);
  // Window coordinates (the units SDL gives mouse positions in, those of
  // SDL_GetWindowSize) -> screen pixels: the letterbox and scale of the
  // render shown in the window. Identity by default.
  static void SetWindowMapping(std::function<Vector2(Vector2 windowPixel)> map);
  // The window's size in pixels, for fingers that SDL reports in 0..1 of the
  // window; 0 x 0 (the default) means the screen's size.
  static void SetWindowSize(int width, int height);
  // Starts SDL's game controller support and opens controllers as they connect.
  static bool EnableGameControllers();

  // The same entries HandleSdlEvent ends in, for scripted input. Positions in screen pixels.
  static void InjectKey(KeyCode key, bool down);
  static void InjectPointer(int pointerId, PointerPhase phase, Vector2 screenPosition);
  static void InjectVirtualStick(Vector2 stick);
  // The pointer id a new finger gets (the lowest free one from 1).
  static int AllocateFingerId();

  // A script whose events are delivered at each BeginFrame with the time since start.
  static void SetScript(std::shared_ptr<InputScript> script);
  static InputScript* script();

  // Recording and playing back what a player did, at the one point every
  // source's events pass: BeginFrame, as the queue becomes the frame's input.
  // The recorder sees each frame's events (an empty list for a quiet frame)
  // just before they are applied. With a playback set, the queue is dropped
  // and the events it fills in are applied instead, so neither the window, a
  // script nor the autopilot can add to a replay. Null switches either off.
  static void SetRecorder(std::function<void(int64_t frame, const std::vector<InputEvent>& events)> recorder);
  static void SetPlayback(std::function<void(int64_t frame, std::vector<InputEvent>& events)> playback);

  // Applies the queued events as this frame's input (idempotent per frame).
  static void BeginFrame();
  // Forgets all state, queued events, the script and the mappings. Tests call
  // it beside Application::Reset, which restarts the frame count input keys on.
  static void Reset();

  static Vector2 ScreenToReference(Vector2 screenPixel);
  static Vector2 ReferenceToScreen(Vector2 referencePoint);
};

}  // namespace engine
