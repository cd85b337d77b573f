#pragma once
// Shared between the input's translation units: the queue every event source
// feeds and the state the queue is applied to once per frame.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"

namespace engine::input_detail {

using RawEvent = InputEvent;

struct PadState {
  std::array<bool, static_cast<size_t>(GamepadButton::Count)> held{};
  Vector2 rawStick;  // x right, y up, before the dead zone
};

template <size_t N>
struct Edges {
  std::array<bool, N> held{}, down{}, up{};
  void ClearEdges() {
    down.fill(false);
    up.fill(false);
  }
  void Set(size_t i, bool isDown) {
    if (i >= N) return;
    if (isDown && !held[i]) down[i] = true;
    if (!isDown && held[i]) up[i] = true;
    held[i] = isDown;
  }
};

struct State {
  // Queue side (what the sources have handed in since the last frame).
  std::vector<RawEvent> queue;
  std::vector<RawEvent> applying;  // the frame's events while BeginFrame applies them
  std::set<int> claimedFingers;
  std::map<int64_t, int> sdlFingers;  // SDL finger id -> pointer id
  std::function<Vector2(Vector2)> windowMapping;
  int windowWidth = 0, windowHeight = 0;
  std::map<int, void*> openControllers;  // instance id -> SDL_GameController*
  std::shared_ptr<InputScript> script;
  std::function<void(int64_t, const std::vector<RawEvent>&)> recorder;
  std::function<void(int64_t, std::vector<RawEvent>&)> playback;

  // Frame side.
  int64_t frame = -1;
  Edges<static_cast<size_t>(KeyCode::Count)> keys;
  Edges<3> mouse;
  Vector2 mousePosition;
  int mouseFinger = 0;  // the finger that stands in for the left button, 0 = none
  std::vector<PointerEvent> pointerEvents;
  std::map<int, Touch> touches;  // by pointer id
  std::map<int, PadState> pads;
  Edges<static_cast<size_t>(GamepadButton::Count)> padButtons;  // any pad
  Vector2 virtualStick;
  bool anyKeyDown = false;
};

State& GetState();
void Enqueue(const RawEvent& e);

}  // namespace engine::input_detail
