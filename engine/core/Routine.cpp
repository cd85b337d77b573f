/*
 * Keeps started coroutines in one slot table and resumes each when its wait is over. Start takes
 * the frame out of a Routine, stores it and runs the first step; Tick then walks the table once a
 * frame, frees entries whose owner is gone and steps those WaitOver lets through. The wait sits in
 * the promise, where co_await writes it. Resuming can change the table, so entries are looked up
 * by index again afterwards.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SlotPool.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Entry {
  Routine::Handle handle;
  ObjectId owner;
  bool hasOwner = false;
  double elapsed = 0;
  int64_t lastStep = -1;  // frame in which it last ran: a wait begun in a frame ends in a later one
};

// Routines live in the engine's generation-checked slots; a handle is (slot, generation).
struct Scheduler {
  SlotPool<Entry> entries;
};

Scheduler& S() {
  static Scheduler s;
  return s;
}

bool OwnerGone(const Entry& e) { return e.hasOwner && !IsLiveObject(e.owner); }

void Free(uint32_t index) {
  Entry* e = S().entries.At(index);
  if (e->handle) e->handle.destroy();
  S().entries.Remove(index);
}

// Runs one step; frees the slot when the routine has finished.
void Step(uint32_t index) {
  Entry& e = *S().entries.At(index);
  e.lastStep = Time::frameCount();
  // Each wait counts from the step that began it; overshoot is dropped.
  e.elapsed = 0;
  Routine::Handle h = e.handle;
  h.resume();
  // `e` may have moved: resuming can start routines and grow the table.
  const Entry* now = S().entries.At(index);
  // The slot may now be empty or hold another routine, so handles are compared before `done()`
  // reads the frame.
  if (now && now->handle == h && h.done()) Free(index);
}

// Counts as it tests, so call it once a frame per routine. Frames 2 goes to 1 (wait), then 0
// (over); 0.2 seconds at dt 0.0625 ends on the fourth call, at 0.25.
bool WaitOver(Entry& e, float dt, float unscaledDt) {
  RoutineWait& w = e.handle.promise().wait;
  switch (w.kind) {
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::Frames:
      return --w.frames <= 0;
    case RoutineWait::Kind::Seconds:
      e.elapsed += dt;
      return e.elapsed >= w.seconds;
    case RoutineWait::Kind::RealSeconds:
      e.elapsed += unscaledDt;
      return e.elapsed >= w.seconds;
    case RoutineWait::Kind::Until:
      return !w.condition || w.condition();
    case RoutineWait::Kind::While:
      return !w.condition || !w.condition();
    case RoutineWait::Kind::Routine:
      return !Routines::IsRunning(w.routine);
    case RoutineWait::Kind::Async:
      return !w.async || w.async->isDone();
  }
  return true;
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown only to learn its type. The coroutine then reaches its final suspend, and Step
    // frees it like a finished one.
    throw;
  } catch (const std::exception& ex) {
    Log::Error(std::string("routine failed: ") + ex.what());
  } catch (...) {
    Log::Error("routine failed");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (_h) _h.destroy();
    _h = o._h;
    o._h = {};
  }
  return *this;
}

Routine::~Routine() {
  if (_h) _h.destroy();
}

bool Routine::Awaiter::await_suspend(Handle parent) {
  started = Routines::Start(Object::Resolve(parent.promise().owner), std::move(*child));
  if (!Routines::IsRunning(started)) return false;  // finished in its first step
  RoutineWait& w = parent.promise().wait;
  w = {};
  w.kind = RoutineWait::Kind::Routine;
  w.routine = started;
  return true;
}

RoutineHandle Routines::Start(Object* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  Entry e;
  e.handle = h;
  e.owner = owner ? owner->id() : ObjectId{};
  e.hasOwner = owner != nullptr;
  // Needed before the first step: a routine awaited there takes its owner from here.
  h.promise().owner = e.owner;
  auto [index, generation] = S().entries.Add(e);
  RoutineHandle handle{index, generation};
  Step(index);
  return handle;
}

bool Routines::IsRunning(RoutineHandle h) {
  const Entry* e = h ? S().entries.Get(h.index, h.generation) : nullptr;
  return e && e->handle;
}

void Routines::Stop(RoutineHandle h) {
  if (IsRunning(h)) Free(h.index);
}

void Routines::StopAll(Object* owner) {
  if (!owner) return;
  for (uint32_t i = 0; i < S().entries.Capacity(); ++i)
    if (const Entry* e = S().entries.At(i); e && e->handle && e->hasOwner && e->owner == owner->id()) Free(i);
}

size_t Routines::Count() { return S().entries.Count(); }

void Routines::Tick(float dt, float unscaledDt) {
  Scheduler& s = S();
  const int64_t frame = Time::frameCount();
  // Capacity is read anew, as a step may add slots. A parent goes on in the frame its child ends
  // if the child's slot comes first, otherwise a frame later.
  for (uint32_t i = 0; i < s.entries.Capacity(); ++i) {
    Entry* e = s.entries.At(i);
    if (!e || !e->handle || e->lastStep == frame) continue;
    if (OwnerGone(*e)) {
      Free(i);
      continue;
    }
    if (WaitOver(*e, dt, unscaledDt)) Step(i);
  }
}

void Routines::Clear() {
  for (uint32_t i = 0; i < S().entries.Capacity(); ++i)
    if (const Entry* e = S().entries.At(i); e && e->handle) Free(i);
}

}  // namespace engine
