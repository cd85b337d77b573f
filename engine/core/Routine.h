#pragma once
// Cooperative routines on C++20 coroutines, advanced once per frame after the
// behaviours' Update. A routine is started on an owner: its first step runs at
// once, up to its first wait; it is stopped when the owner is destroyed.
//
//   engine::Routine Blink(Image* img) {
//     for (int i = 0; i < 3; ++i) {
//       img->set_enabled(!img->enabled());
//       co_await engine::WaitForSeconds{0.2f};
//     }
//   }
//   auto h = engine::Routines::Start(this, Blink(image));

#include <coroutine>
#include <functional>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

// Something finishing over frames (scene loads, for instance).
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  bool isDone() const { return _done; }
  float progress() const { return _progress; }
  void Complete() {
    _done = true;
    _progress = 1.0f;
  }
  void set_progress(float p) { _progress = p; }

 private:
  bool _done = false;
  float _progress = 0.0f;
};

struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

struct RoutineWait {
  enum class Kind { NextFrame, Frames, Seconds, RealSeconds, Until, While, Routine, Async } kind = Kind::NextFrame;
  int frames = 0;
  double seconds = 0;
  std::function<bool()> condition;
  RoutineHandle routine;
  std::shared_ptr<AsyncOperation> async;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    ObjectId owner;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : _h(o._h) { o._h = {}; }
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();
  Handle Release() {
    Handle h = _h;
    _h = {};
    return h;
  }

  // Awaiting a routine starts it under the awaiting routine's owner and
  // waits until it has finished.
  struct Awaiter {
    Routine* child;
    RoutineHandle started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() && { return Awaiter{this, {}}; }

 private:
  explicit Routine(Handle h) : _h(h) {}
  Handle _h;
};

namespace detail {
template <class Fill>
struct WaitAwaiter {
  Fill fill;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { fill(h.promise().wait); }
  void await_resume() const noexcept {}
};
template <class Fill>
WaitAwaiter<Fill> MakeWait(Fill f) {
  return {std::move(f)};
}
}  // namespace detail

struct WaitForNextFrame {
  auto operator co_await() const {
    return detail::MakeWait([](RoutineWait& w) { w = {}; });
  }
};
struct WaitFrames {
  int frames;
  auto operator co_await() const {
    return detail::MakeWait([n = frames](RoutineWait& w) {
      w = {};
      w.kind = RoutineWait::Kind::Frames;
      w.frames = n;
    });
  }
};
// Seconds of game time (scaled).
struct WaitForSeconds {
  double seconds;
  auto operator co_await() const {
    return detail::MakeWait([s = seconds](RoutineWait& w) {
      w = {};
      w.kind = RoutineWait::Kind::Seconds;
      w.seconds = s;
    });
  }
};
// Seconds of real time (ignores the time scale).
struct WaitForSecondsRealtime {
  double seconds;
  auto operator co_await() const {
    return detail::MakeWait([s = seconds](RoutineWait& w) {
      w = {};
      w.kind = RoutineWait::Kind::RealSeconds;
      w.seconds = s;
    });
  }
};
// Checked once per frame, starting with the next frame.
struct WaitUntil {
  std::function<bool()> condition;
  auto operator co_await() const {
    return detail::MakeWait([c = condition](RoutineWait& w) {
      w = {};
      w.kind = RoutineWait::Kind::Until;
      w.condition = c;
    });
  }
};
struct WaitWhile {
  std::function<bool()> condition;
  auto operator co_await() const {
    return detail::MakeWait([c = condition](RoutineWait& w) {
      w = {};
      w.kind = RoutineWait::Kind::While;
      w.condition = c;
    });
  }
};
struct WaitForRoutine {
  RoutineHandle routine;
  auto operator co_await() const {
    return detail::MakeWait([r = routine](RoutineWait& w) {
      w = {};
      w.kind = RoutineWait::Kind::Routine;
      w.routine = r;
    });
  }
};
struct WaitForAsync {
  std::shared_ptr<AsyncOperation> op;
  auto operator co_await() const {
    return detail::MakeWait([o = op](RoutineWait& w) {
      w = {};
      w.kind = RoutineWait::Kind::Async;
      w.async = o;
    });
  }
};

class Routines {
 public:
  // Runs the first step now. `owner` may be null (the routine then lives
  // until it finishes or is stopped).
  static RoutineHandle Start(Object* owner, Routine routine);
  static void Stop(RoutineHandle h);
  static void StopAll(Object* owner);
  static bool IsRunning(RoutineHandle h);
  static size_t Count();
  // Advances every routine whose wait is over; called once per frame.
  static void Tick(float dt, float unscaledDt);
  static void Clear();
};

}  // namespace engine
