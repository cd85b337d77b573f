/*
 * Runs coroutine routines and tweens one frame at a time and checks the frame in which each wait
 * ends, each value moves and each callback fires. Application::Frame() moves time on by 1/30 s, so
 * durations turn into frame counts: 0.1 s is three frames. Routines report through references to
 * the test's variables, and tweens read and write them through getter and setter lambdas. The
 * fixture resets the application around each test, so no routine or tween carries over; the curve
 * test needs no engine state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Application.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"

namespace engine {
namespace {

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { Application::Reset(); }
  void TearDown() override { Application::Reset(); }
};

// Logs a number after each wait, so the length of the log tells how far the routine has come. The
// coroutine keeps only references to its arguments, so both must outlive it.
Routine Steps(std::vector<int>& log, bool& flag) {
  log.push_back(0);
  co_await WaitForNextFrame{};
  log.push_back(1);
  co_await WaitFrames{2};
  log.push_back(2);
  co_await WaitForSeconds{0.1};
  log.push_back(3);
  co_await WaitUntil{[&flag] { return flag; }};
  log.push_back(4);
}

// Frame 1 ends the first wait, frames 2 and 3 make up WaitFrames{2}, and frames 4 to 6 make up the
// 0.1 s. The routine then stays at WaitUntil through frame 7 and finishes in frame 8, once the
// flag is set.
TEST_F(RoutineTest, WaitsEndOnTheFramesTheyPromise) {
  std::vector<int> log;
  bool flag = false;
  auto* go = World::Get().CreateGameObject("Owner");
  RoutineHandle h = Routines::Start(go, Steps(log, flag));
  EXPECT_EQ(log, std::vector<int>{0});  // first step at once
  Application::Frame();
  EXPECT_EQ(log.size(), 2u);  // next frame
  Application::Frame();
  EXPECT_EQ(log.size(), 2u);
  Application::Frame();
  EXPECT_EQ(log.size(), 3u);  // two frames later
  Application::Frame();       // 1/30
  Application::Frame();       // 2/30
  EXPECT_EQ(log.size(), 3u);
  // The third step must end the wait: rounding in the added 1/30 s steps may not cost an extra
  // frame.
  Application::Frame();  // 3/30 = 0.1
  EXPECT_EQ(log.size(), 4u);
  Application::Frame();
  EXPECT_TRUE(Routines::IsRunning(h));
  flag = true;
  Application::Frame();
  EXPECT_EQ(log.size(), 5u);
  EXPECT_FALSE(Routines::IsRunning(h));
}

// Counts once when started and once in each later frame. It never ends by itself, only through its
// handle, its owner or a reset.
Routine Forever(int& n) {
  for (;;) {
    ++n;
    co_await WaitForNextFrame{};
  }
}

Routine Child(int& n) {
  co_await WaitFrames{3};
  n = 42;
}

// Waits for another routine as if for a plain wait. done becomes true only if Child has set n
// before this one goes on.
Routine Parent(int& n, bool& done) {
  co_await Child(n);
  done = n == 42;
}

TEST_F(RoutineTest, StopByHandleOwnerDestructionAndNestedWaits) {
  int a = 0, b = 0;
  auto* go = World::Get().CreateGameObject("Owner");
  RoutineHandle ha = Routines::Start(go, Forever(a));
  // Without an owner, no object's end can stop this one; the test stops it by its handle.
  RoutineHandle hb = Routines::Start(nullptr, Forever(b));
  Application::Frame();
  Routines::Stop(hb);
  World::Get().Destroy(go);
  Application::Frame();
  Application::Frame();
  EXPECT_FALSE(Routines::IsRunning(ha));
  EXPECT_FALSE(Routines::IsRunning(hb));
  // The count is 1 at the start and 2 after the first frame. Destroy() takes effect at the end of
  // a frame, so one more step may still run, which makes 3 the limit.
  EXPECT_LE(a, 3);
  // One step at the start and one in the first frame; none after Stop().
  EXPECT_EQ(b, 2);

  int n = 0;
  bool done = false;
  Routines::Start(nullptr, Parent(n, done));
  for (int i = 0; i < 3; ++i) Application::Frame();
  EXPECT_EQ(n, 42);
  // Child finishes in the third frame; one more frame is allowed for Parent to go on.
  Application::Frame();
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, RealTimeWaitsIgnoreTheTimeScale) {
  int n = 0;
  // The lambda takes the variable as a parameter instead of capturing it: a coroutine keeps its
  // parameters, but captures live in the lambda object, which may be gone when the coroutine
  // resumes.
  auto wait = [](int& out) -> Routine {
    co_await WaitForSecondsRealtime{0.1};
    out = 1;
  };
  // Game time stands still from here on, so only a wait on real time can end: three frames of 1/30
  // s make its 0.1 s.
  Time::set_timeScale(0);
  Routines::Start(nullptr, wait(n));
  for (int i = 0; i < 3; ++i) Application::Frame();
  EXPECT_EQ(n, 1);
}

TEST_F(RoutineTest, TweensEaseCompleteLoopAndDieWithTheirTarget) {
  float v = 0;
  bool completed = false;
  auto t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 0.2f).SetEase(Ease::Linear);
  t.OnComplete([&] { completed = true; });
  Application::Frame();  // 1/30 of 0.2 s
  // One sixth of the 0.2 s has passed, so a linear tween stands at 10 / 6 = 1.667.
  EXPECT_NEAR(v, 10.0f / 6, 1e-3);
  // Jumps to the end value and calls OnComplete at once, without waiting for a frame.
  t.Complete();
  EXPECT_EQ(v, 10.0f);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(t.IsActive());

  float y = 0;
  auto yoyo = Tweens::To([&] { return y; }, [&](float x) { y = x; }, 1.0f, 0.1f)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Yoyo);
  for (int i = 0; i < 4; ++i) Application::Frame();  // 0.1333 s: on the way back
  // The first pass takes 0.1 s, so 0.0333 s of the way back is done: 1 - 1/3 = 0.6667. With -1
  // loops the tween never ends by itself, hence the Kill() below.
  EXPECT_NEAR(y, 0.6667f, 1e-3);
  EXPECT_TRUE(yoyo.IsActive());
  yoyo.Kill();

  auto* go = World::Get().CreateGameObject("Mover");
  auto move = Tweens::Move(go->transform(), {3, 0, 0}, 1.0f);
  Application::Frame();
  // Nobody kills this tween: it has to end because the transform it moves is gone.
  World::Get().Destroy(go);
  Application::Frame();
  Application::Frame();
  EXPECT_FALSE(move.IsActive());

  std::vector<int> order;
  auto seq = Tweens::Sequence();
  seq.AppendCallback([&] { order.push_back(1); })
      .AppendInterval(0.05f)
      .AppendCallback([&] { order.push_back(2); })
      .OnComplete([&] { order.push_back(3); });
  bool delayed = false;
  Tweens::DelayedCall(0.05f, [&] { delayed = true; });
  // At 0.0333 s the interval of 0.05 s is still running, so only the first callback has fired. At
  // 0.0667 s the second callback and the completion come in the same frame, in that order, and so
  // does the delayed call.
  Application::Frame();
  EXPECT_EQ(order, std::vector<int>{1});
  EXPECT_FALSE(delayed);
  Application::Frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(delayed);
}

// Every value kind reads its start when its delay is over, not when it is
// made, and lands halfway at half time on a linear ease.
TEST_F(RoutineTest, ValueTweensOfEveryKindStartFromTheValueAtTheirStart) {
  auto* go = World::Get().CreateGameObject("Tweened");
  Transform* t = go->transform();
  float f = 0;
  Vector2 v2;
  Vector3 v3;
  Color c = Color::clear();
  // The closures work on the locals above by reference: make starts the tween, moveAway changes
  // the value, halfway judges the result.
  struct Case {
    const char* name;
    std::function<TweenRef()> make;
    std::function<void()> moveAway;  // the value changes during the delay
    std::function<bool()> halfway;
  } cases[] = {
      {"float", [&] { return Tweens::To([&] { return f; }, [&](float x) { f = x; }, 10.0f, 0.2f); },
       [&] { f = 2; }, [&] { return std::abs(f - 6) < 1e-4f; }},
      {"Vector2", [&] { return Tweens::To([&] { return v2; }, [&](Vector2 x) { v2 = x; }, Vector2(4, 0), 0.2f); },
       [&] { v2 = {2, 2}; }, [&] { return (v2 - Vector2(3, 1)).magnitude() < 1e-4f; }},
      {"Vector3", [&] { return Tweens::LocalMove(t, {0, 4, 0}, 0.2f); }, [&] { t->set_localPosition({0, 2, 2}); },
       [&] { return (t->localPosition() - Vector3(0, 3, 1)).magnitude() < 1e-4f; }},
      {"Color",
       [&] { return Tweens::To([&] { return c; }, [&](Color x) { c = x; }, Color(1, 1, 1, 1), 0.2f); },
       [&] { c = Color(0, 0, 0, 1); }, [&] { return std::abs(c.r - 0.5f) < 1e-4f && std::abs(c.a - 1) < 1e-4f; }},
      {"rotation", [&] { return Tweens::Rotate(t, {0, 90, 0}, 0.2f); },
       [&] { t->set_rotation(Quaternion::Euler(0, 30, 0)); },
       [&] {
         // Compares the directions the rotations give rather than their quaternions, since q and
         // -q stand for the same rotation. Halfway from 30 to 90 degrees is 60.
         return Vector3::Angle(t->rotation() * Vector3::forward(), Quaternion::Euler(0, 60, 0) * Vector3::forward()) <
                0.05f;
       }},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.name);
    // The vector and rotation cases share one transform, so each case starts from the same pose.
    t->set_localPosition({});
    t->set_rotation(Quaternion::identity());
    TweenRef tween = k.make().SetEase(Ease::Linear).SetDelay(0.1f);
    k.moveAway();
    for (int i = 0; i < 6; ++i) Application::Frame();  // 0.1 s of delay, then 0.1 s of its 0.2
    EXPECT_TRUE(k.halfway());
    EXPECT_TRUE(tween.IsActive());
    tween.Kill();
  }
}

// A setter may end its own tween and start others (slots grow and are
// reused under it): the tween stops cleanly and the new ones run.
TEST_F(RoutineTest, AValueTweensSetterMayEndItAndStartOthers) {
  float v = 0, other = 0;
  int calls = 0;
  // Declared before the tween is made, so that the setter can capture it by reference and find the
  // handle in it once it runs.
  TweenRef self;
  self = Tweens::To([&] { return v; },
                    [&](float x) {
                      v = x;
                      ++calls;
                      // Ends the tween from inside its own step; the count of calls must then stay
                      // at 1.
                      self.Kill();
                      for (int k = 0; k < 20; ++k)
                        Tweens::To([&] { return other; }, [&](float y) { other = y; }, 1.0f, 0.1f);
                    },
                    1.0f, 1.0f);
  Application::Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(self.IsActive());
  // The new tweens need three frames for their 0.1 s; five leave room for them to start a frame
  // later. The empty count at the end shows that all of them gave back their slots.
  for (int i = 0; i < 5; ++i) Application::Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(other, 1.0f);
  EXPECT_EQ(Tweens::Count(), 0u);
}

// A tween started from another's end first moves in the next frame, also
// when a slot freed earlier lies further on in the list: which slots are
// free depends on what tweens came and went before, and a run resumed
// mid-session must play the frames the uninterrupted one played.
TEST_F(RoutineTest, ATweenStartedByAnEndFirstMovesInTheNextFrame) {
  float idle = 0, a = 0, b = 0;
  // Builds a setter for a given variable. The parameter is a reference, so the inner lambda is
  // bound to the test's variable and not to a copy that ends with this call.
  auto set = [](float& v) { return [&v](float x) { v = x; }; };
  // Shorter than one frame, so it ends in the first.
  auto first = Tweens::To([&] { return a; }, set(a), 1.0f, 0.02f);
  Tweens::To([&] { return idle; }, set(idle), 1.0f, 10.0f).Kill();  // a free slot after the first
  TweenRef second;
  first.OnComplete([&] { second = Tweens::To([&] { return b; }, set(b), 1.0f, 0.1f).SetEase(Ease::Linear); });

  Application::Frame();  // the first ends and makes the second
  EXPECT_EQ(a, 1.0f);
  EXPECT_TRUE(second.IsActive());
  // Had the new tween been stepped in the same pass that made it, b would already be near 1/3.
  EXPECT_EQ(b, 0.0f);
  Application::Frame();
  EXPECT_NEAR(b, 1.0f / 3, 1e-3);
}

TEST_F(RoutineTest, ShakeReturnsExactlyToItsOrigin) {
  auto* go = World::Get().CreateGameObject("Cam");
  go->transform()->set_localPosition({1, 2, 3});
  bool moved = false;
  auto shake = Tweens::ShakePosition(go->transform(), 0.3f, {0.5f, 0.5f, 0});
  // Notes whether the object ever left its place; without this a shake that does nothing would
  // pass the last check.
  shake.OnUpdate([&] { moved = moved || go->transform()->localPosition() != Vector3(1, 2, 3); });
  // The shake lasts 0.3 s, which is nine frames; twelve take it safely past its end.
  for (int i = 0; i < 12; ++i) Application::Frame();
  EXPECT_TRUE(moved);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(1, 2, 3));
}

// The linear curve runs from 0 to 2, so it gives 1 in the middle and keeps its end values outside
// the keys. A cubic with level ends gives 3 * 0.01 - 2 * 0.001 = 0.028 at 0.1, below the 0.1 of a
// straight line.
TEST(Curve, HermiteThroughKeysAndClampedOutside) {
  auto c = AnimationCurve::Linear(0, 0, 1, 2);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(-1), 0.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(3), 2.0f);
  auto e = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(e.Evaluate(0.5f), 0.5f);
  EXPECT_LT(e.Evaluate(0.1f), 0.1f);
}

}  // namespace
}  // namespace engine
