#pragma once
// The jumpers' leap: a crouch of ANIME_JUMP_WAIT_TIME, then a timed arc from
// where the jumper stood to where the heroine stood. While it flies the body
// also leans toward +z by its height, so from the camera it seems to rise;
// it is back on the straight line when it lands. The body collider is off in
// flight (bullets pass, it touches nothing); the landing turns it back on and
// shows the landing volume for a few frames, and the body does the damage.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/enemy/EnemyAttackCollider.h"

namespace pomra {

class EnemyBase;

struct EnemyJump {
  static constexpr float ANIME_JUMP_WAIT_TIME = 0.2f;  // seconds of crouch before the leap

  // The body's position t seconds after the jump began (still during the crouch).
  static engine::Vector3 Position(engine::Vector3 start, engine::Vector3 goal, float t, float jumpTime,
                                  float jumpHeight);
  // The leap is over: more than the crouch and the whole arc have passed.
  static bool IsLanded(float t, float jumpTime) { return t - ANIME_JUMP_WAIT_TIME > jumpTime; }
};

// The landing volume: on at once, off three frames later.
struct EnemyLanding {
  static constexpr int LANDING_FRAMES = 3;
  void Show(engine::GameObject* volume);
  void Tick(engine::GameObject* volume);
  void Stop(engine::GameObject* volume);
  int _frames = 0;
};

// One jumper's leaps.
class EnemyLeap {
 public:
  // The kind names the landing volume in its template; Serialize binds it here.
  engine::Ref<EnemyAttackCollider>& Volume() { return _jumpCollider; }
  engine::Vector3 Goal() const { return _jumpGoalPos; }

  // Set-up: the landing volume hidden.
  void Init() { _landing.Stop(LandingVolume()); }
  // Faces the heroine at once, plays the leap's sound, turns the body
  // collider off, aims at where she stands and plays Move2.
  void TakeOff(EnemyBase& enemy);
  // Places the body t seconds into the leap; true once it has landed.
  bool Fly(EnemyBase& enemy, float t, float jumpTime, float jumpHeight);
  // One frame of the frame clock (the landing volume's frames).
  void Tick() { _landing.Tick(LandingVolume()); }
  // Death: the landing volume hidden at once.
  void Stop() { _landing.Stop(LandingVolume()); }

 private:
  engine::GameObject* LandingVolume() const;

  engine::Ref<EnemyAttackCollider> _jumpCollider;
  engine::Vector3 _jumpStartPos;
  engine::Vector3 _jumpGoalPos;
  EnemyLanding _landing;
};

}  // namespace pomra
