// Reading this frame's input.

#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/internal/InputState.h"

namespace engine {

using input_detail::GetState;
using input_detail::RawEvent;

namespace {

// Below this a resting thumbstick still drifts; the rest of the range is
// stretched so a full push still reads 1.
constexpr float kStickDeadZone = 0.2f;

// Rescales the length and keeps the direction: a push of 0.6 reads (0.6 - 0.2) / 0.8 = 0.5. A
// square-cornered stick can report a length above 1, which is capped. The early return also keeps
// a zero length out of the division.
Vector2 ApplyDeadZone(Vector2 raw) {
  float m = raw.magnitude();
  if (m <= kStickDeadZone) return {};
  float scaled = std::min(1.0f, (m - kStickDeadZone) / (1.0f - kStickDeadZone));
  return raw * (scaled / m);
}

// The reads below go through here, so the first one in a new frame applies the queue and later
// ones find the frame number already matching.
input_detail::State& Synced() {
  auto& s = GetState();
  if (s.frame != Time::frameCount()) Input::BeginFrame();
  return s;
}

size_t Index(KeyCode k) { return static_cast<size_t>(k); }
size_t Index(GamepadButton b) { return static_cast<size_t>(b); }

bool KeyHeld(KeyCode k) { return Synced().keys.held[Index(k)]; }

}  // namespace

bool Input::GetKey(KeyCode key) { return KeyHeld(key); }
bool Input::GetKeyDown(KeyCode key) { return Synced().keys.down[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return Synced().keys.up[Index(key)]; }
bool Input::GetKey(std::string_view name) {
  auto k = KeyFromName(name);
  return k && GetKey(*k);
}
bool Input::GetKeyDown(std::string_view name) {
  auto k = KeyFromName(name);
  return k && GetKeyDown(*k);
}
bool Input::GetKeyUp(std::string_view name) {
  auto k = KeyFromName(name);
  return k && GetKeyUp(*k);
}
bool Input::anyKeyDown() { return Synced().anyKeyDown; }

// The range is tested before the cast, because -1 would turn into a huge index.
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && Synced().mouse.held[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && Synced().mouse.down[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && Synced().mouse.up[static_cast<size_t>(b)]; }
Vector2 Input::mousePosition() { return Synced().mousePosition; }

const std::vector<PointerEvent>& Input::pointerEvents() { return Synced().pointerEvents; }
int Input::touchCount() { return static_cast<int>(Synced().touches.size()); }
Touch Input::GetTouch(int index) {
  auto& s = Synced();
  if (index < 0 || index >= static_cast<int>(s.touches.size())) return {};
  // Steps through the touches from the first one and returns a copy, so the caller's Touch does
  // not change with later frames.
  return std::next(s.touches.begin(), index)->second;
}

bool Input::GetButton(GamepadButton b) { return Synced().padButtons.held[Index(b)]; }
bool Input::GetButtonDown(GamepadButton b) { return Synced().padButtons.down[Index(b)]; }
bool Input::GetButtonUp(GamepadButton b) { return Synced().padButtons.up[Index(b)]; }

Vector2 Input::gamepadStick() {
  // The pad pushed furthest wins, so a resting second pad does not dampen the first.
  Vector2 best;
  for (auto& [id, p] : Synced().pads) {
    Vector2 v = ApplyDeadZone(p.rawStick);
    // On equal pushes the pad met first stays.
    if (v.sqrMagnitude() > best.sqrMagnitude()) best = v;
  }
  return best;
}

bool Input::GetAction(InputAction a) {
  return a == InputAction::Confirm ? GetKey(KeyCode::Return) || GetButton(GamepadButton::A)
                                   : GetKey(KeyCode::Escape) || GetButton(GamepadButton::Start);
}
// The two devices are tested separately, so pressing A while Return is already held counts as
// another Down. In the same way GetActionUp fires when one is let go while the other is still
// held.
bool Input::GetActionDown(InputAction a) {
  return a == InputAction::Confirm ? GetKeyDown(KeyCode::Return) || GetButtonDown(GamepadButton::A)
                                   : GetKeyDown(KeyCode::Escape) || GetButtonDown(GamepadButton::Start);
}
bool Input::GetActionUp(InputAction a) {
  return a == InputAction::Confirm ? GetKeyUp(KeyCode::Return) || GetButtonUp(GamepadButton::A)
                                   : GetKeyUp(KeyCode::Escape) || GetButtonUp(GamepadButton::Start);
}

Vector2 Input::virtualStick() { return Synced().virtualStick; }

float Input::GetAxis(std::string_view name) {
  auto keys = [](KeyCode minus1, KeyCode minus2, KeyCode plus1, KeyCode plus2) {
    // Opposite keys cancel to 0, and two keys for the same direction still count as 1.
    return (KeyHeld(plus1) || KeyHeld(plus2) ? 1.0f : 0.0f) - (KeyHeld(minus1) || KeyHeld(minus2) ? 1.0f : 0.0f);
  };
  if (name == "Horizontal") {
    // The sources are summed before clamping, so D held with a stick at -0.4 gives 0.6.
    float v =
        keys(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow) + gamepadStick().x + virtualStick().x;
    return std::clamp(v, -1.0f, 1.0f);
  }
  if (name == "Vertical") {
    float v = keys(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow) + gamepadStick().y + virtualStick().y;
    return std::clamp(v, -1.0f, 1.0f);
  }
  return 0.0f;
}

Vector2 Input::moveAxis() {
  Vector2 v{GetAxis("Horizontal"), GetAxis("Vertical")};
  float m = v.magnitude();
  // W and D together give (1, 1) with length 1.41, scaled to about (0.71, 0.71). Shorter vectors
  // pass unchanged, so a half push stays a half push.
  return m > 1.0f ? v / m : v;
}

// The setters go straight to the state without Synced, so setting up the window does not begin a
// frame.
void Input::SetWindowMapping(std::function<Vector2(Vector2)> map) { GetState().windowMapping = std::move(map); }
void Input::SetWindowSize(int width, int height) {
  GetState().windowWidth = width;
  GetState().windowHeight = height;
}

Vector2 Input::ScreenToReference(Vector2 p) {
  // While the screen has no size yet, the reference size stands in, which leaves that coordinate
  // unchanged and avoids dividing by zero. Each axis scales on its own: on a 540 x 960 screen
  // (270, 480) becomes (540, 960).
  float w = Screen::width() > 0 ? float(Screen::width()) : kReferenceWidth;
  float h = Screen::height() > 0 ? float(Screen::height()) : kReferenceHeight;
  return {p.x * kReferenceWidth / w, p.y * kReferenceHeight / h};
}

Vector2 Input::ReferenceToScreen(Vector2 p) {
  // Needs the same fallbacks as ScreenToReference, or a point converted there and back would move.
  float w = Screen::width() > 0 ? float(Screen::width()) : kReferenceWidth;
  float h = Screen::height() > 0 ? float(Screen::height()) : kReferenceHeight;
  return {p.x * w / kReferenceWidth, p.y * h / kReferenceHeight};
}

}  // namespace engine
