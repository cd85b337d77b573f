// Delivering a scripted input file frame by frame.

#include "engine/input/InputScript.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace engine {

void InputScript::Update(double now) {
  using Kind = InputScriptEvent::Kind;
  // Gestures begun in earlier frames move on first, so a gesture's down and
  // its up never land in the same frame.
  for (auto it = _active.begin(); it != _active.end();) {
    const InputScriptEvent& e = *it->event;
    const bool over = now >= e.t + e.dur;
    if (e.kind == Kind::Key) {
      if (over) Input::InjectKey(e.key, false);
    } else if (e.kind == Kind::Tap) {
      if (over) Input::InjectPointer(it->pointerId, PointerPhase::Up, Input::ReferenceToScreen(e.from));
    } else {
      float f = over || e.dur <= 0 ? 1.0f : static_cast<float>((now - e.t) / e.dur);
      Vector2 p = Vector2::Lerp(e.from, e.to, f);
      if (!(p == it->last)) Input::InjectPointer(it->pointerId, PointerPhase::Move, Input::ReferenceToScreen(p));
      it->last = p;
      if (over) Input::InjectPointer(it->pointerId, PointerPhase::Up, Input::ReferenceToScreen(p));
    }
    it = over ? _active.erase(it) : it + 1;
  }

  for (; _next < _events.size() && _events[_next].t <= now; ++_next) {
    const InputScriptEvent& e = _events[_next];
    switch (e.kind) {
      case Kind::Key:
        Input::InjectKey(e.key, true);
        _active.push_back({&e, 0, {}});
        break;
      case Kind::Tap:
      case Kind::Drag: {
        int id = Input::AllocateFingerId();
        Input::InjectPointer(id, PointerPhase::Down, Input::ReferenceToScreen(e.from));
        _active.push_back({&e, id, e.from});
        break;
      }
      case Kind::Stick:
        _sticks.push_back(&e);
        break;
    }
  }

  // The latest stick still holding wins; when none holds, the stick rests.
  _sticks.erase(
      std::remove_if(_sticks.begin(), _sticks.end(), [now](const InputScriptEvent* e) { return now >= e->t + e->dur; }),
      _sticks.end());
  Vector2 stick = _sticks.empty() ? Vector2{} : _sticks.back()->from;
  if (!(stick == _stickSent)) {
    Input::InjectVirtualStick(stick);
    _stickSent = stick;
  }
}

bool InputScript::finished() const { return _next == _events.size() && _active.empty() && _sticks.empty(); }

}  // namespace engine
