// Applying the queued events as one frame's input: edges, pointer events,
// touches, pads and the virtual stick.

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/internal/InputState.h"

namespace engine {

using input_detail::GetState;
using input_detail::RawEvent;

namespace input_detail {

// Built on first use, so events can be queued even while other static objects are still being
// constructed.
State& GetState() {
  static State s;
  return s;
}

// Only stores the event; held keys and positions stay as they are until BeginFrame applies it.
void Enqueue(const RawEvent& e) { GetState().queue.push_back(e); }

}  // namespace input_detail

namespace {

size_t Index(GamepadButton b) { return static_cast<size_t>(b); }
size_t Index(KeyCode k) { return static_cast<size_t>(k); }

void AddPointerEvent(input_detail::State& s, int id, PointerPhase phase, Vector2 pos) {
  s.pointerEvents.push_back({id, phase, pos, Input::ScreenToReference(pos), Time::unscaledTime()});
}

void SetMouseButton(input_detail::State& s, size_t button, bool down) {
  // Tested before Set changes the held state, so a repeated press of a held button does not count.
  if (down && button < 3 && !s.mouse.held[button]) s.anyKeyDown = true;
  s.mouse.Set(button, down);
}

// The first finger down also works the left mouse button, so code that asks
// for mouse clicks answers taps too. Its pointer events stay the finger's own.
void EmulateMouse(input_detail::State& s, int finger, PointerPhase phase, Vector2 pos) {
  if (phase == PointerPhase::Down) {
    // 0 means no finger works the mouse, which is why finger ids start at 1. A second finger, or
    // one landing while the button is already held, is ignored.
    if (s.mouseFinger != 0 || s.mouse.held[0]) return;
    s.mouseFinger = finger;
  } else if (finger != s.mouseFinger) {
    return;
  }
  s.mousePosition = pos;
  if (phase == PointerPhase::Down) SetMouseButton(s, 0, true);
  if (phase == PointerPhase::Up) {
    SetMouseButton(s, 0, false);
    // Another finger still on the screen does not take over; the next one to go down does.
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
      // Drops a press while held and a release while up, so neither adds a pointer event. The
      // position above has been updated all the same.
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
      // A new Down replaces whatever touch is still listed under this id, including one that
      // lifted earlier in the same frame.
      s.touches[id] = t;
      AddPointerEvent(s, id, PointerPhase::Down, e.position);
      EmulateMouse(s, id, PointerPhase::Down, e.position);
      break;
    }
    case PointerPhase::Move:
    case PointerPhase::Stationary:
      // Moves count only for a finger that is down; unknown or already lifted ones are dropped.
      if (it == s.touches.end() || it->second.phase == PointerPhase::Up) return;
      // Adds up over the frame: moves from x = 10 to 14 to 20 give 4 + 6 = 10. BeginFrame sets it
      // back to zero.
      it->second.deltaPosition += e.position - it->second.position;
      it->second.position = e.position;
      it->second.referencePosition = Input::ScreenToReference(e.position);
      // A finger that landed this frame keeps its Down phase, or code reading touches would miss
      // the landing.
      if (it->second.phase != PointerPhase::Down) it->second.phase = PointerPhase::Move;
      AddPointerEvent(s, id, PointerPhase::Move, e.position);
      EmulateMouse(s, id, PointerPhase::Move, e.position);
      break;
    case PointerPhase::Up:
      if (it == s.touches.end() || it->second.phase == PointerPhase::Up) return;
      it->second.deltaPosition += e.position - it->second.position;
      it->second.position = e.position;
      it->second.referencePosition = Input::ScreenToReference(e.position);
      // The touch stays in the list until the next BeginFrame so the lift can be read. A tap that
      // starts and ends within one frame shows only Up here, but pointerEvents has both.
      it->second.phase = PointerPhase::Up;
      AddPointerEvent(s, id, PointerPhase::Up, e.position);
      EmulateMouse(s, id, PointerPhase::Up, e.position);
      break;
  }
}

// Merges the pads into one button state: with A held on two pads, letting go of one keeps A held.
// An unknown pad gets its entry here.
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
      // A negative code becomes a huge unsigned value and fails the upper test too.
      if (k == 0 || k >= Index(KeyCode::Count)) return;
      if (e.down && !s.keys.held[k]) s.anyKeyDown = true;
      s.keys.Set(k, e.down);
      break;
    }
    case RawEvent::Kind::MouseButton:
      s.mousePosition = e.position;
      if (e.code == 0) {
        // The left button goes the pointer way and so yields pointer events; the other buttons
        // only change their held state.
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
      // Caps the length at 1, so (3, 4) becomes (0.6, 0.8). BeginFrame does not clear the stick,
      // so it holds until the next Stick event.
      s.virtualStick = m > 1.0f ? v / m : v;
      break;
    }
  }
}

}  // namespace

void Input::BeginFrame() {
  auto& s = GetState();
  if (s.frame == Time::frameCount()) return;
  // Set before anything else runs, so a script, recorder or playback that reads input finds the
  // frame begun and does not enter here again.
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
  // Runs before the lists are swapped, so what the script injects now still counts for this frame.
  if (s.script) s.script->Update(Time::realtimeSinceStartup());
  // Events handed in while these are applied wait for the next frame. The
  // two lists trade places each frame, so steady input reuses their storage.
  std::vector<RawEvent>& events = s.applying;
  events.clear();
  events.swap(s.queue);
  if (s.playback) {
    events.clear();
    s.playback(s.frame, events);
  }
  // Comes after the playback, so recording during a replay captures the replayed events.
  if (s.recorder) s.recorder(s.frame, events);
  for (const auto& e : events) Apply(s, e);
}

void Input::Reset() {
  auto& s = GetState();
  // Taken out first, because assigning a fresh State would lose the list of controllers.
  auto controllers = std::move(s.openControllers);
  s = input_detail::State{};
  s.openControllers = std::move(controllers);  // still open in SDL; closed when they disconnect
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
  // The id is free at once, though its Up is still queued. A new finger may reuse it in the same
  // frame, since its Down is queued later and is applied after the Up.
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
  // With 1 and 3 claimed, the next finger gets 2.
  int id = 1;
  while (claimed.count(id)) ++id;
  claimed.insert(id);
  return id;
}

void Input::SetRecorder(std::function<void(int64_t, const std::vector<InputEvent>&)> recorder) {
  GetState().recorder = std::move(recorder);
}
void Input::SetPlayback(std::function<void(int64_t, std::vector<InputEvent>&)> playback) {
  GetState().playback = std::move(playback);
}

void Input::SetScript(std::shared_ptr<InputScript> script) { GetState().script = std::move(script); }
// The state keeps ownership, so the pointer must not be held past SetScript or Reset; it is null
// when no script is set.
InputScript* Input::script() { return GetState().script.get(); }

}  // namespace engine
