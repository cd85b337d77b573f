#include "engine/core/Tween.h"

#include <cmath>
#include <limits>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SlotPool.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct Item {
  float at = 0;
  bool isCallback = false;
  uint32_t child = 0, childGeneration = 0;  // the nested tween, unless a callback item
  std::function<void()> callback;
  bool fired = false;
};

// A position shake, kept in the node itself: a critical hit shakes the camera,
// and a hit allocates nothing. Its offsets are worked out as it plays.
struct Shake {
  bool active = false;
  Transform* transform = nullptr;  // the tween's target: it ends with it
  Vector3 origin, strength;
  uint32_t seed = 0;
  int shakes = 1;
  float randomness = 0;
  bool fadeOut = true;
};

// A value tween's getter, setter and ends, kept in the node itself: making
// one moves the caller's functions in and allocates nothing of its own (a
// damage number or a bar's fill starts one in play).
template <class T>
struct Accessors {
  std::function<T()> get;
  std::function<void(T)> set;
  T start{}, end{};
};
struct Rotation {
  Transform* transform = nullptr;  // the tween's target: it ends with it
  Quaternion start, end;
};
using Value = std::variant<std::monostate, Accessors<float>, Accessors<Vector2>, Accessors<Vector3>, Accessors<Color>,
                           Rotation>;

struct Node {
  bool nested = false;  // owned by a sequence, advanced by it
  float duration = 0, delay = 0, delayLeft = 0, elapsed = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  AnimationCurve curve;
  bool useCurve = false;
  bool realTime = false, paused = false, started = false;
  ObjectId target;
  bool hasTarget = false;
  std::function<void(float)> apply;
  std::function<void()> onStart, onUpdate, onComplete, onKill;
  bool isSequence = false;
  std::vector<Item> items;
  float lastItemAt = 0;
  Shake shake;
  Value value;
  uint64_t madeInTick = 0;  // the Tick that was running when it was made (0: none)
};

// Tweens live in the engine's generation-checked slots, like objects and
// routines: a TweenRef kept after its tween ended names nothing, even once a
// new tween has taken the slot.
SlotPool<Node>& P() {
  static SlotPool<Node> p;
  return p;
}

Node* Get(uint32_t i, uint32_t gen) { return P().Get(i, gen); }
Node& At(uint32_t i) { return *P().At(i); }
uint32_t Gen(uint32_t i) { return P().GenerationAt(i); }

// Runs one of a tween's callbacks. The callback is moved out while it runs:
// it may start tweens (the slots may move) or end its own tween (the slot may
// be cleared or reused), and a callable must not be destroyed while it runs.
// Moving a std::function never allocates.
template <class Sig, class... Args>
void Call(uint32_t i, uint32_t gen, Node& n, std::function<Sig> Node::*member, Args... args) {
  std::function<Sig>& slot = n.*member;
  if (!slot) return;
  std::function<Sig> fn = std::move(slot);
  slot = nullptr;  // empty on every standard library, not only on some
  fn(args...);
  if (Node* now = Get(i, gen); now && !(now->*member)) now->*member = std::move(fn);
}
template <class Sig, class... Args>
void Call(uint32_t i, std::function<Sig> Node::*member, Args... args) {
  Call(i, Gen(i), At(i), member, args...);
}

// The start value, read when the tween starts. The getter is moved out while
// it runs, as a callback is in Call.
template <class T>
void CaptureValue(uint32_t i, uint32_t gen, Accessors<T>& a) {
  std::function<T()> get = std::move(a.get);
  a.get = nullptr;
  const T start = get ? get() : T{};
  if (Node* now = Get(i, gen))
    if (auto* b = std::get_if<Accessors<T>>(&now->value)) {
      b->start = start;
      if (!b->get) b->get = std::move(get);
    }
}
void CaptureValue(uint32_t i, uint32_t gen, Node& n) {
  Value& v = n.value;
  if (auto* f = std::get_if<Accessors<float>>(&v)) return CaptureValue(i, gen, *f);
  if (auto* v2 = std::get_if<Accessors<Vector2>>(&v)) return CaptureValue(i, gen, *v2);
  if (auto* v3 = std::get_if<Accessors<Vector3>>(&v)) return CaptureValue(i, gen, *v3);
  if (auto* c = std::get_if<Accessors<Color>>(&v)) return CaptureValue(i, gen, *c);
  if (auto* r = std::get_if<Rotation>(&v)) r->start = r->transform->rotation();
}

template <class T>
void ApplyValue(uint32_t i, uint32_t gen, Accessors<T>& a, float e) {
  const T value = a.start + (a.end - a.start) * e;
  std::function<void(T)> set = std::move(a.set);
  a.set = nullptr;
  if (set) set(value);
  if (Node* now = Get(i, gen))
    if (auto* b = std::get_if<Accessors<T>>(&now->value); b && !b->set) b->set = std::move(set);
}
void ApplyValue(uint32_t i, uint32_t gen, Node& n, float e) {
  Value& v = n.value;
  if (auto* f = std::get_if<Accessors<float>>(&v)) return ApplyValue(i, gen, *f, e);
  if (auto* v2 = std::get_if<Accessors<Vector2>>(&v)) return ApplyValue(i, gen, *v2, e);
  if (auto* v3 = std::get_if<Accessors<Vector3>>(&v)) return ApplyValue(i, gen, *v3, e);
  if (auto* c = std::get_if<Accessors<Color>>(&v)) return ApplyValue(i, gen, *c, e);
  if (auto* r = std::get_if<Rotation>(&v)) r->transform->set_rotation(Quaternion::SlerpUnclamped(r->start, r->end, e));
}

}  // namespace

struct TweenAccess {
  static TweenRef Make(uint32_t i, uint32_t g) { return TweenRef(i, g); }
  static Node* Of(const TweenRef& r) { return Get(r._index, r._generation); }
  static uint32_t Index(const TweenRef& r) { return r._index; }
  static uint32_t Generation(const TweenRef& r) { return r._generation; }
};

namespace {

// Which Tick is running. A tween made during a Tick (by another's end, say)
// first moves in the next one, wherever its slot lies: by slot order alone a
// freed slot before the running one would make it wait and one after would
// not, so the frame it started in hung on which tweens had come and gone
// earlier in the session, and a resumed run drifted a frame from the
// uninterrupted one.
uint64_t& TickSerial() {
  static uint64_t serial = 0;
  return serial;
}
bool& InTick() {
  static bool inTick = false;
  return inTick;
}

uint32_t Allocate() {
  const uint32_t i = P().Add().first;
  At(i).madeInTick = InTick() ? TickSerial() : 0;
  return i;
}

void Release(uint32_t i, uint32_t gen) {
  if (!Get(i, gen)) return;
  for (size_t k = 0;; ++k) {
    Node* n = Get(i, gen);
    if (!n) return;  // a nested tween's kill callback ended this one too
    if (k >= n->items.size()) break;
    const Item& it = n->items[k];
    if (!it.isCallback) Release(it.child, it.childGeneration);
  }
  auto onKill = std::move(At(i).onKill);
  P().Remove(i);
  if (onKill) onKill();
}
void Release(uint32_t i) { Release(i, Gen(i)); }

float TotalDuration(const Node& n) {
  if (n.loops < 0) return std::numeric_limits<float>::infinity();
  return n.duration * static_cast<float>(n.loops);
}

float HashUnit(uint32_t seed, uint32_t k);

// The shake's offsets lie at segment boundaries, the last one back at the
// origin; each new direction turns from the previous one by up to
// `randomness` degrees. Offsets k - 1 and k are walked to from the start, in
// the same steps every time, so a replay puts the camera at the same floats.
void ApplyShake(const Shake& sh, float e) {
  const int shakes = sh.shakes;
  const float s = e * static_cast<float>(shakes);
  const int k = std::min(static_cast<int>(s), shakes - 1);
  Vector3 from, to;
  float angle = HashUnit(sh.seed, 0) * 360.0f;
  for (int j = 0; j <= k; ++j) {
    const float fade = sh.fadeOut ? 1.0f - static_cast<float>(j) / static_cast<float>(shakes) : 1.0f;
    angle += 180.0f + (HashUnit(sh.seed, static_cast<uint32_t>(2 * j + 1)) - 0.5f) * 2.0f * sh.randomness;
    const float tilt = (HashUnit(sh.seed, static_cast<uint32_t>(2 * j + 2)) - 0.5f) * Mathf::PI;
    const float a = angle * Mathf::Deg2Rad;
    const Vector3 dir{std::cos(a) * std::cos(tilt), std::sin(tilt), std::sin(a) * std::cos(tilt)};
    from = to;
    to = Vector3::Scale(dir, sh.strength) * fade;
  }
  if (k == 0) from = Vector3{};
  if (e >= 1.0f) to = from = Vector3{};
  sh.transform->set_localPosition(sh.origin + Vector3::LerpUnclamped(from, to, s - static_cast<float>(k)));
}

void Render(uint32_t i, uint32_t gen, Node* n, float loopTime, int cycle);

// Moves a tween to `time` seconds after its start (delay excluded) and fires
// what that crosses. Returns true when it reached its end (or was ended by
// one of its own callbacks).
bool GotoTime(uint32_t i, float time) {
  const uint32_t gen = Gen(i);
  Node* n = &At(i);
  if (!n->started) {
    n->started = true;
    if (n->shake.active) n->shake.origin = n->shake.transform->localPosition();
    CaptureValue(i, gen, *n);
    if (!(n = Get(i, gen))) return true;
    Call(i, gen, *n, &Node::onStart);
    if (!(n = Get(i, gen))) return true;
  }
  float total = TotalDuration(*n);
  bool end = time >= total;
  if (end) time = total;
  n->elapsed = time;
  int cycle = 0;
  float loopTime = time;
  if (n->duration > 0 && !end) {
    cycle = static_cast<int>(std::floor(time / n->duration));
    loopTime = time - static_cast<float>(cycle) * n->duration;
  } else if (end) {
    cycle = n->loops > 0 ? n->loops - 1 : 0;
    loopTime = n->duration;
  }
  Render(i, gen, n, loopTime, cycle);
  return end || !Get(i, gen);
}

void Render(uint32_t i, uint32_t gen, Node* n, float loopTime, int cycle) {
  if (n->isSequence) {
    for (size_t k = 0;; ++k) {
      n = Get(i, gen);
      if (!n || k >= n->items.size()) break;
      Item& it = n->items[k];
      if (cycle > 0 && loopTime < it.at) it.fired = false;
      if (loopTime < it.at || it.fired) continue;
      if (it.isCallback) {
        it.fired = true;
        // Moved out while it runs, as in Call; put back for the next loop.
        auto cb = std::move(it.callback);
        if (cb) cb();
        if (Node* now = Get(i, gen); now && !now->items[k].callback) now->items[k].callback = std::move(cb);
        continue;
      }
      const uint32_t child = it.child, childGen = it.childGeneration;
      Node* c = Get(child, childGen);
      if (!c) continue;
      float local = loopTime - it.at - c->delay;
      if (local < 0) continue;
      if (GotoTime(child, local) && Get(i, gen)) {
        At(i).items[k].fired = true;
        if (Node* done = Get(child, childGen)) Call(child, childGen, *done, &Node::onComplete);
      }
    }
  } else {
    float t = n->duration > 0 ? loopTime / n->duration : 1.0f;
    if (n->loopType == LoopType::Yoyo && (cycle % 2) == 1) t = 1.0f - t;
    float eased = n->useCurve ? n->curve.Evaluate(t) : Evaluate(n->ease, t);
    if (n->shake.active) ApplyShake(n->shake, eased);
    ApplyValue(i, gen, *n, eased);
    if (!(n = Get(i, gen))) return;
    Call(i, gen, *n, &Node::apply, eased);
  }
  if (Node* now = Get(i, gen)) Call(i, gen, *now, &Node::onUpdate);
}

void Finish(uint32_t i) {
  const uint32_t gen = Gen(i);
  Call(i, &Node::onComplete);
  if (Get(i, gen)) Release(i, gen);
}

bool TargetGone(const Node& n) { return n.hasTarget && !IsLiveObject(n.target); }

uint32_t gShakeSeed = 0x9E3779B9u;

float HashUnit(uint32_t seed, uint32_t k) {
  uint32_t h = seed ^ (k * 0x85EBCA6Bu);
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

template <class T>
TweenRef MakeValueTween(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  uint32_t i = Allocate();
  Node& n = At(i);
  n.duration = duration;
  n.value = Accessors<T>{std::move(get), std::move(set), T{}, end};
  return TweenAccess::Make(i, Gen(i));
}

}  // namespace

// ------------------------------------------------------------ TweenRef

TweenRef& TweenRef::SetEase(Ease ease) {
  if (Node* n = TweenAccess::Of(*this)) n->ease = ease, n->useCurve = false;
  return *this;
}
TweenRef& TweenRef::SetEase(const AnimationCurve& curve) {
  if (Node* n = TweenAccess::Of(*this)) n->curve = curve, n->useCurve = true;
  return *this;
}
TweenRef& TweenRef::SetDelay(float s) {
  if (Node* n = TweenAccess::Of(*this)) n->delay = n->delayLeft = s;
  return *this;
}
TweenRef& TweenRef::SetLoops(int loops, LoopType type) {
  if (Node* n = TweenAccess::Of(*this)) n->loops = loops == 0 ? 1 : loops, n->loopType = type;
  return *this;
}
TweenRef& TweenRef::SetUpdate(bool realTime) {
  if (Node* n = TweenAccess::Of(*this)) n->realTime = realTime;
  return *this;
}
TweenRef& TweenRef::SetTarget(Object* target) {
  if (Node* n = TweenAccess::Of(*this)) n->target = target ? target->id() : ObjectId{}, n->hasTarget = target;
  return *this;
}
TweenRef& TweenRef::OnStart(std::function<void()> fn) {
  if (Node* n = TweenAccess::Of(*this)) n->onStart = std::move(fn);
  return *this;
}
TweenRef& TweenRef::OnUpdate(std::function<void()> fn) {
  if (Node* n = TweenAccess::Of(*this)) n->onUpdate = std::move(fn);
  return *this;
}
TweenRef& TweenRef::OnComplete(std::function<void()> fn) {
  if (Node* n = TweenAccess::Of(*this)) n->onComplete = std::move(fn);
  return *this;
}
TweenRef& TweenRef::OnKill(std::function<void()> fn) {
  if (Node* n = TweenAccess::Of(*this)) n->onKill = std::move(fn);
  return *this;
}

TweenRef& TweenRef::Insert(float at, TweenRef t) {
  Node* seq = TweenAccess::Of(*this);
  Node* c = TweenAccess::Of(t);
  if (!seq || !c || !seq->isSequence || c == seq) return *this;
  c->nested = true;
  float end = at + c->delay + TotalDuration(*c);
  seq->items.push_back(Item{at, false, TweenAccess::Index(t), TweenAccess::Generation(t), {}, false});
  seq->lastItemAt = at;
  seq->duration = std::max(seq->duration, end);
  return *this;
}
TweenRef& TweenRef::Append(TweenRef t) {
  Node* seq = TweenAccess::Of(*this);
  return seq ? Insert(seq->duration, t) : *this;
}
TweenRef& TweenRef::Join(TweenRef t) {
  Node* seq = TweenAccess::Of(*this);
  return seq ? Insert(seq->lastItemAt, t) : *this;
}
TweenRef& TweenRef::AppendInterval(float s) {
  if (Node* seq = TweenAccess::Of(*this); seq && seq->isSequence) seq->duration += s;
  return *this;
}
TweenRef& TweenRef::InsertCallback(float at, std::function<void()> fn) {
  if (Node* seq = TweenAccess::Of(*this); seq && seq->isSequence) {
    seq->items.push_back(Item{at, true, 0, 0, std::move(fn), false});
    seq->duration = std::max(seq->duration, at);
  }
  return *this;
}
TweenRef& TweenRef::AppendCallback(std::function<void()> fn) {
  Node* seq = TweenAccess::Of(*this);
  return seq ? InsertCallback(seq->duration, std::move(fn)) : *this;
}

void TweenRef::Complete() {
  Node* n = TweenAccess::Of(*this);
  if (!n || n->nested) return;
  if (n->loops < 0) n->loops = 1;
  uint32_t i = _index;
  GotoTime(i, TotalDuration(*n));
  if (Get(i, _generation)) Finish(i);
}

void TweenRef::Kill(bool complete) {
  if (complete) return Complete();
  if (Node* n = TweenAccess::Of(*this); n && !n->nested) Release(_index);
}

void TweenRef::Pause() {
  if (Node* n = TweenAccess::Of(*this)) n->paused = true;
}
void TweenRef::Play() {
  if (Node* n = TweenAccess::Of(*this)) n->paused = false;
}
bool TweenRef::IsActive() const { return TweenAccess::Of(*this) != nullptr; }
bool TweenRef::IsPlaying() const {
  Node* n = TweenAccess::Of(*this);
  return n && !n->paused;
}
float TweenRef::Duration() const {
  Node* n = TweenAccess::Of(*this);
  return n ? n->duration : 0;
}
float TweenRef::Elapsed() const {
  Node* n = TweenAccess::Of(*this);
  return n ? n->elapsed : 0;
}

// ------------------------------------------------------------ factories

namespace Tweens {

TweenRef To(std::function<float()> g, std::function<void(float)> s, float e, float d) {
  return MakeValueTween<float>(std::move(g), std::move(s), e, d);
}
TweenRef To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 e, float d) {
  return MakeValueTween<Vector2>(std::move(g), std::move(s), e, d);
}
TweenRef To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 e, float d) {
  return MakeValueTween<Vector3>(std::move(g), std::move(s), e, d);
}
TweenRef To(std::function<Color()> g, std::function<void(Color)> s, Color e, float d) {
  return MakeValueTween<Color>(std::move(g), std::move(s), e, d);
}

TweenRef Progress(std::function<void(float)> apply, float duration) {
  uint32_t i = Allocate();
  At(i).duration = duration;
  At(i).apply = std::move(apply);
  At(i).ease = Ease::Linear;
  return TweenAccess::Make(i, Gen(i));
}

TweenRef Move(Transform* t, Vector3 end, float d) {
  return To([t] { return t->position(); }, [t](Vector3 v) { t->set_position(v); }, end, d).SetTarget(t);
}
TweenRef LocalMove(Transform* t, Vector3 end, float d) {
  return To([t] { return t->localPosition(); }, [t](Vector3 v) { t->set_localPosition(v); }, end, d).SetTarget(t);
}
TweenRef Scale(Transform* t, Vector3 end, float d) {
  return To([t] { return t->localScale(); }, [t](Vector3 v) { t->set_localScale(v); }, end, d).SetTarget(t);
}
TweenRef Rotate(Transform* t, Vector3 endEuler, float d) {
  uint32_t i = Allocate();
  Node& n = At(i);
  n.duration = d;
  if (t) n.value = Rotation{t, Quaternion::identity(), Quaternion::Euler(endEuler)};
  return TweenAccess::Make(i, Gen(i)).SetTarget(t);
}

TweenRef ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  uint32_t seed = gShakeSeed = gShakeSeed * 1664525u + 1013904223u;
  uint32_t i = Allocate();
  Node& n = At(i);
  n.duration = duration;
  n.ease = Ease::Linear;
  Shake& sh = n.shake;
  sh.active = t != nullptr;
  sh.transform = t;
  sh.strength = strength;
  sh.seed = seed;
  sh.shakes = std::max(1, static_cast<int>(std::round(static_cast<float>(vibrato) * duration)));
  sh.randomness = randomness;
  sh.fadeOut = fadeOut;
  return TweenAccess::Make(i, Gen(i)).SetTarget(t);
}

TweenRef DelayedCall(float delay, std::function<void()> fn, bool realTime) {
  uint32_t i = Allocate();
  Node& n = At(i);
  n.delay = n.delayLeft = delay;
  n.onComplete = std::move(fn);
  n.realTime = realTime;
  return TweenAccess::Make(i, Gen(i));
}

TweenRef Sequence() {
  uint32_t i = Allocate();
  At(i).isSequence = true;
  At(i).ease = Ease::Linear;
  return TweenAccess::Make(i, Gen(i));
}

void Tick(float dt, float unscaledDt) {
  const uint32_t count = static_cast<uint32_t>(P().Capacity());
  const uint64_t serial = ++TickSerial();
  InTick() = true;
  for (uint32_t i = 0; i < count; ++i) {
    Node* n = P().At(i);
    if (!n || n->nested || n->paused || n->madeInTick == serial) continue;
    if (TargetGone(*n)) {
      Release(i);
      continue;
    }
    float step = n->realTime ? unscaledDt : dt;
    if (n->delayLeft > 0) {
      n->delayLeft -= step;
      if (n->delayLeft > 0) continue;
      step = -n->delayLeft;
      n->delayLeft = 0;
    }
    const uint32_t gen = Gen(i);
    if (GotoTime(i, n->elapsed + step) && Get(i, gen)) Finish(i);
  }
  InTick() = false;
}

int Kill(Object* target, bool complete) {
  if (!target) return 0;
  int killed = 0;
  for (uint32_t i = 0; i < P().Capacity(); ++i) {
    const Node* n = P().At(i);
    if (n && !n->nested && n->hasTarget && n->target == target->id()) {
      TweenAccess::Make(i, Gen(i)).Kill(complete);
      ++killed;
    }
  }
  return killed;
}

void KillAll() {
  for (uint32_t i = 0; i < P().Capacity(); ++i)
    if (const Node* n = P().At(i); n && !n->nested) Release(i);
}

size_t Count() { return P().Count(); }

}  // namespace Tweens
}  // namespace engine
