#pragma once
// Tweens: values, moves, fades, shakes, sequences and delayed calls on game
// or real time. Ticked once per frame by Application after Update.
//
//   Tweens::Move(transform(), target, 0.3f).SetEase(Ease::OutQuad).OnComplete([] { ... });
//   auto seq = Tweens::Sequence();
//   seq.Append(Tweens::To(get, set, 1.0f, 0.2f)).AppendInterval(0.5f).AppendCallback(done);
//
// A tween reads its start value when it starts (after its delay), ends itself
// after its last loop, and dies silently with its target object if it has one.

#include <functional>
#include <memory>

#include "engine/core/Curve.h"
#include "engine/core/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

enum class LoopType { Restart, Yoyo };

class TweenRef {
 public:
  TweenRef() = default;

  TweenRef& SetEase(Ease ease);
  TweenRef& SetEase(const AnimationCurve& curve);
  TweenRef& SetDelay(float seconds);
  // loops < 0 repeats forever.
  TweenRef& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Real time ignores the time scale (and runs while the game is paused by it).
  TweenRef& SetUpdate(bool realTime);
  // The tween is killed, without callbacks, once `target` is destroyed.
  TweenRef& SetTarget(Object* target);
  TweenRef& OnStart(std::function<void()> fn);
  TweenRef& OnUpdate(std::function<void()> fn);
  TweenRef& OnComplete(std::function<void()> fn);
  TweenRef& OnKill(std::function<void()> fn);

  // Sequences.
  TweenRef& Append(TweenRef t);
  TweenRef& Join(TweenRef t);  // starts with the last appended item
  TweenRef& Insert(float at, TweenRef t);
  TweenRef& AppendInterval(float seconds);
  TweenRef& AppendCallback(std::function<void()> fn);
  TweenRef& InsertCallback(float at, std::function<void()> fn);

  // Jumps to the end: end values applied, end actions run, then gone.
  void Complete();
  // Gone at once; with complete = true, Complete() first.
  void Kill(bool complete = false);
  void Pause();
  void Play();
  bool IsActive() const;
  bool IsPlaying() const;
  float Duration() const;  // one loop, without delay
  float Elapsed() const;

  explicit operator bool() const { return IsActive(); }

 private:
  friend struct TweenAccess;
  TweenRef(uint32_t index, uint32_t generation) : _index(index), _generation(generation) {}
  uint32_t _index = 0;
  uint32_t _generation = 0;
};

namespace Tweens {
TweenRef To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
TweenRef To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
TweenRef To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
TweenRef To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
// A plain progress tween: `apply` gets the eased progress 0..1.
TweenRef Progress(std::function<void(float)> apply, float duration);

TweenRef Move(Transform* t, Vector3 end, float duration);
TweenRef LocalMove(Transform* t, Vector3 end, float duration);
TweenRef Scale(Transform* t, Vector3 end, float duration);
TweenRef Rotate(Transform* t, Vector3 endEuler, float duration);
// Moves the local position around its start and returns to it exactly.
// vibrato: shakes per second; randomness: 0..180 degrees of direction change.
TweenRef ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);
TweenRef DelayedCall(float delay, std::function<void()> fn, bool realTime = false);
TweenRef Sequence();

// Advances every running tween; called once per frame.
void Tick(float dt, float unscaledDt);
// Kills every tween whose target is `target`; returns how many.
int Kill(Object* target, bool complete = false);
void KillAll();
size_t Count();
}  // namespace Tweens

}  // namespace engine
