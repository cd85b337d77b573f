#include "engine/core/Routine.h"

#include <exception>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Entry {
  Routine::Handle handle;
  uint32_t generation = 0;
  ObjectId owner;
  bool hasOwner = false;
  double elapsed = 0;
  int64_t lastStep = -1;  // frame in which it last ran: a wait begun in a frame ends in a later one
};

struct Scheduler {
  std::vector<Entry> entries{Entry{}};  // slot 0 unused
  std::vector<uint32_t> freeSlots;
  size_t live = 0;
};

Scheduler& S() {
  static Scheduler s;
  return s;
}

bool OwnerGone(const Entry& e) { return e.hasOwner && !IsLiveObject(e.owner); }

void Free(uint32_t index) {
  Entry& e = S().entries[index];
  if (e.handle) e.handle.destroy();
  e.handle = {};
  ++e.generation;
  S().freeSlots.push_back(index);
  --S().live;
}

// Runs one step; frees the slot when the routine has finished.
void Step(uint32_t index) {
  Entry& e = S().entries[index];
  e.lastStep = Time::frameCount();
  e.elapsed = 0;
  Routine::Handle h = e.handle;
  h.resume();
  // `e` may have moved: resuming can start routines and grow the table.
  if (S().entries[index].handle == h && h.done()) Free(index);
}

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
  Scheduler& s = S();
  uint32_t index;
  if (!s.freeSlots.empty()) {
    index = s.freeSlots.back();
    s.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(s.entries.size());
    s.entries.push_back({});
  }
  Entry& e = s.entries[index];
  e.handle = h;
  e.generation = e.generation == 0 ? 1 : e.generation;
  e.owner = owner ? owner->id() : ObjectId{};
  e.hasOwner = owner != nullptr;
  h.promise().owner = e.owner;
  ++s.live;
  RoutineHandle handle{index, e.generation};
  Step(index);
  return handle;
}

bool Routines::IsRunning(RoutineHandle h) {
  if (!h || h.index >= S().entries.size()) return false;
  const Entry& e = S().entries[h.index];
  return e.generation == h.generation && e.handle;
}

void Routines::Stop(RoutineHandle h) {
  if (IsRunning(h)) Free(h.index);
}

void Routines::StopAll(Object* owner) {
  if (!owner) return;
  for (uint32_t i = 1; i < S().entries.size(); ++i)
    if (S().entries[i].handle && S().entries[i].hasOwner && S().entries[i].owner == owner->id()) Free(i);
}

size_t Routines::Count() { return S().live; }

void Routines::Tick(float dt, float unscaledDt) {
  Scheduler& s = S();
  const int64_t frame = Time::frameCount();
  for (uint32_t i = 1; i < s.entries.size(); ++i) {
    Entry& e = s.entries[i];
    if (!e.handle || e.lastStep == frame) continue;
    if (OwnerGone(e)) {
      Free(i);
      continue;
    }
    if (WaitOver(e, dt, unscaledDt)) Step(i);
  }
}

void Routines::Clear() {
  for (uint32_t i = 1; i < S().entries.size(); ++i)
    if (S().entries[i].handle) Free(i);
}

}  // namespace engine
