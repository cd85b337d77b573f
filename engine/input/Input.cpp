#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/internal/InputState.h"

namespace engine {

using input_detail::GetState;
using input_detail::RawEvent;

namespace input_detail {

State& GetState() {
  static State s;
  return s;
}

void Enqueue(const RawEvent& e) { GetState().queue.push_back(e); }

}  // namespace input_detail

namespace {

// Below this a resting thumbstick still drifts; the rest of the range is
// stretched so a full push still reads 1.
constexpr float kStickDeadZone = 0.2f;

Vector2 ApplyDeadZone(Vector2 raw) {
  float m = raw.magnitude();
  if (m <= kStickDeadZone) return {};
  float scaled = std::min(1.0f, (m - kStickDeadZone) / (1.0f - kStickDeadZone));
  return raw * (scaled / m);
}

input_detail::State& Synced() {
  auto& s = GetState();
  if (s.frame != Time::frameCount()) Input::BeginFrame();
  return s;
}

size_t Index(KeyCode k) { return static_cast<size_t>(k); }
size_t Index(GamepadButton b) { return static_cast<size_t>(b); }

void AddPointerEvent(input_detail::State& s, int id, PointerPhase phase, Vector2 pos) {
  s.pointerEvents.push_back({id, phase, pos, Input::ScreenToReference(pos), Time::unscaledTime()});
}

void SetMouseButton(input_detail::State& s, size_t button, bool down) {
  if (down && button < 3 && !s.mouse.held[button]) s.anyKeyDown = true;
  s.mouse.Set(button, down);
}

// The first finger down also works the left mouse button, so code that asks
// for mouse clicks answers taps too. Its pointer events stay the finger's own.
void EmulateMouse(input_detail::State& s, int finger, PointerPhase phase, Vector2 pos) {
  if (phase == PointerPhase::Down) {
    if (s.mouseFinger != 0 || s.mouse.held[0]) return;
    s.mouseFinger = finger;
  } else if (finger != s.mouseFinger) {
    return;
  }
  s.mousePosition = pos;
  if (phase == PointerPhase::Down) SetMouseButton(s, 0, true);
  if (phase == PointerPhase::Up) {
    SetMouseButton(s, 0, false);
    s.mouseFinger = 0;
  }
}

void ApplyPointer(input_detail::State& s, const RawEvent& e) {
  const int id = e.code;
  if (id == 0) {
    // Pointer 0 is the mouse: a scripted or real press is its left button.
    s.mousePosition = e.position;
    const bool press = e.phase == PointerPhase::Down, release = e.phase == PointerPhase::Up;
    if (press || release) {
      if (s.mouse.held[0] == press) return;
      SetMouseButton(s, 0, press);
      AddPointerEvent(s, 0, e.phase, e.position);
    } else if (s.mouse.held[0]) {
      AddPointerEvent(s, 0, PointerPhase::Move, e.position);
    }
    return;
  }
  auto it = s.touches.find(id);
  switch (e.phase) {
    case PointerPhase::Down: {
      Touch t;
      t.pointerId = id;
      t.phase = PointerPhase::Down;
      t.position = e.position;
      t.referencePosition = Input::ScreenToReference(e.position);
      s.touches[id] = t;
      AddPointerEvent(s, id, PointerPhase::Down, e.position);
      EmulateMouse(s, id, PointerPhase::Down, e.position);
      break;
    }
    case PointerPhase::Move:
    case PointerPhase::Stationary:
      if (it == s.touches.end() || it->second.phase == PointerPhase::Up) return;
      it->second.deltaPosition += e.position - it->second.position;
      it->second.position = e.position;
      it->second.referencePosition = Input::ScreenToReference(e.position);
      if (it->second.phase != PointerPhase::Down) it->second.phase = PointerPhase::Move;
      AddPointerEvent(s, id, PointerPhase::Move, e.position);
      EmulateMouse(s, id, PointerPhase::Move, e.position);
      break;
    case PointerPhase::Up:
      if (it == s.touches.end() || it->second.phase == PointerPhase::Up) return;
      it->second.deltaPosition += e.position - it->second.position;
      it->second.position = e.position;
      it->second.referencePosition = Input::ScreenToReference(e.position);
      it->second.phase = PointerPhase::Up;
      AddPointerEvent(s, id, PointerPhase::Up, e.position);
      EmulateMouse(s, id, PointerPhase::Up, e.position);
      break;
  }
}

void ApplyPadButton(input_detail::State& s, int pad, size_t button, bool down) {
  if (button >= Index(GamepadButton::Count)) return;
  s.pads[pad].held[button] = down;
  bool any = false;
  for (auto& [id, p] : s.pads) any |= p.held[button];
  bool wasHeld = s.padButtons.held[button];
  s.padButtons.Set(button, any);
  if (any && !wasHeld) s.anyKeyDown = true;
}

void Apply(input_detail::State& s, const RawEvent& e) {
  switch (e.kind) {
    case RawEvent::Kind::Key: {
      size_t k = static_cast<size_t>(e.code);
      if (k == 0 || k >= Index(KeyCode::Count)) return;
      if (e.down && !s.keys.held[k]) s.anyKeyDown = true;
      s.keys.Set(k, e.down);
      break;
    }
    case RawEvent::Kind::MouseButton:
      s.mousePosition = e.position;
      if (e.code == 0) {
        RawEvent p = e;
        p.kind = RawEvent::Kind::Pointer;
        p.phase = e.down ? PointerPhase::Down : PointerPhase::Up;
        ApplyPointer(s, p);
      } else {
        SetMouseButton(s, static_cast<size_t>(e.code), e.down);
      }
      break;
    case RawEvent::Kind::MouseMove: {
      RawEvent p = e;
      p.kind = RawEvent::Kind::Pointer;
      p.code = 0;
      p.phase = PointerPhase::Move;
      ApplyPointer(s, p);
      break;
    }
    case RawEvent::Kind::Pointer:
      ApplyPointer(s, e);
      break;
    case RawEvent::Kind::PadButton:
      ApplyPadButton(s, e.pad, static_cast<size_t>(e.code), e.down);
      break;
    case RawEvent::Kind::PadAxis: {
      auto& p = s.pads[e.pad];
      (e.code == 0 ? p.rawStick.x : p.rawStick.y) = std::clamp(e.value, -1.0f, 1.0f);
      break;
    }
    case RawEvent::Kind::PadRemoved: {
      // Buttons held on a controller that went away are released.
      for (size_t b = 0; b < Index(GamepadButton::Count); ++b) ApplyPadButton(s, e.pad, b, false);
      s.pads.erase(e.pad);
      break;
    }
    case RawEvent::Kind::Stick: {
      Vector2 v = e.position;
      float m = v.magnitude();
      s.virtualStick = m > 1.0f ? v / m : v;
      break;
    }
  }
}

bool KeyHeld(KeyCode k) { return Synced().keys.held[Index(k)]; }

}  // namespace

void Input::BeginFrame() {
  auto& s = GetState();
  if (s.frame == Time::frameCount()) return;
  s.frame = Time::frameCount();
  s.keys.ClearEdges();
  s.mouse.ClearEdges();
  s.padButtons.ClearEdges();
  s.pointerEvents.clear();
  s.anyKeyDown = false;
  for (auto it = s.touches.begin(); it != s.touches.end();) {
    if (it->second.phase == PointerPhase::Up) {
      it = s.touches.erase(it);
    } else {
      it->second.phase = PointerPhase::Stationary;
      it->second.deltaPosition = {};
      ++it;
    }
  }
  if (s.script) s.script->Update(Time::realtimeSinceStartup());
  // Applying may not enqueue, but a moved-out queue keeps that safe anyway.
  std::vector<RawEvent> events;
  events.swap(s.queue);
  for (const auto& e : events) Apply(s, e);
}

void Input::Reset() {
  auto& s = GetState();
  auto controllers = std::move(s.openControllers);
  s = input_detail::State{};
  s.openControllers = std::move(controllers);  // still open in SDL; closed when they disconnect
}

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

bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && Synced().mouse.held[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && Synced().mouse.down[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && Synced().mouse.up[static_cast<size_t>(b)]; }
Vector2 Input::mousePosition() { return Synced().mousePosition; }

const std::vector<PointerEvent>& Input::pointerEvents() { return Synced().pointerEvents; }
int Input::touchCount() { return static_cast<int>(Synced().touches.size()); }
Touch Input::GetTouch(int index) {
  auto& s = Synced();
  if (index < 0 || index >= static_cast<int>(s.touches.size())) return {};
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
    if (v.sqrMagnitude() > best.sqrMagnitude()) best = v;
  }
  return best;
}

bool Input::GetAction(InputAction a) {
  return a == InputAction::Confirm ? GetKey(KeyCode::Return) || GetButton(GamepadButton::A)
                                   : GetKey(KeyCode::Escape) || GetButton(GamepadButton::Start);
}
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
    return (KeyHeld(plus1) || KeyHeld(plus2) ? 1.0f : 0.0f) - (KeyHeld(minus1) || KeyHeld(minus2) ? 1.0f : 0.0f);
  };
  if (name == "Horizontal") {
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
  return m > 1.0f ? v / m : v;
}

void Input::SetWindowMapping(std::function<Vector2(Vector2)> map) { GetState().windowMapping = std::move(map); }
void Input::SetWindowSize(int width, int height) {
  GetState().windowWidth = width;
  GetState().windowHeight = height;
}

void Input::InjectKey(KeyCode key, bool down) {
  RawEvent e;
  e.kind = RawEvent::Kind::Key;
  e.code = static_cast<int>(key);
  e.down = down;
  input_detail::Enqueue(e);
}

void Input::InjectPointer(int pointerId, PointerPhase phase, Vector2 screenPosition) {
  RawEvent e;
  e.kind = RawEvent::Kind::Pointer;
  e.code = pointerId;
  e.phase = phase;
  e.position = screenPosition;
  input_detail::Enqueue(e);
  if (phase == PointerPhase::Up) GetState().claimedFingers.erase(pointerId);
}

void Input::InjectVirtualStick(Vector2 stick) {
  RawEvent e;
  e.kind = RawEvent::Kind::Stick;
  e.position = stick;
  input_detail::Enqueue(e);
}

int Input::AllocateFingerId() {
  auto& claimed = GetState().claimedFingers;
  int id = 1;
  while (claimed.count(id)) ++id;
  claimed.insert(id);
  return id;
}

void Input::SetScript(std::shared_ptr<InputScript> script) { GetState().script = std::move(script); }
InputScript* Input::script() { return GetState().script.get(); }

Vector2 Input::ScreenToReference(Vector2 p) {
  float w = Screen::width() > 0 ? float(Screen::width()) : kReferenceWidth;
  float h = Screen::height() > 0 ? float(Screen::height()) : kReferenceHeight;
  return {p.x * kReferenceWidth / w, p.y * kReferenceHeight / h};
}

Vector2 Input::ReferenceToScreen(Vector2 p) {
  float w = Screen::width() > 0 ? float(Screen::width()) : kReferenceWidth;
  float h = Screen::height() > 0 ? float(Screen::height()) : kReferenceHeight;
  return {p.x * w / kReferenceWidth, p.y * h / kReferenceHeight};
}

}  // namespace engine
