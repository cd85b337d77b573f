#pragma once
// The walk of the chasing kinds: over the navigation mesh straight to the
// heroine, the body kept at its set-up height and tilt (the agent may turn
// it, never lift or tip it).

#include "engine/core/Math.h"

namespace engine {
class Transform;
class NavMeshAgent;
}  // namespace engine

namespace pomra {

struct EnemyChase {
  // Notes the body's tilt and height as they are at set-up.
  void Note(engine::Transform* body);
  // One step toward target at moveSpeed.
  void Step(engine::Transform* body, engine::NavMeshAgent* agent, engine::Vector3 target, float moveSpeed) const;
  // True when target is within attackRange (the kind decides what that
  // starts); otherwise one Step toward it.
  bool Reached(engine::Transform* body, engine::NavMeshAgent* agent, engine::Vector3 target, float moveSpeed,
               float attackRange) const;

  engine::Vector3 _initAngle;  // local Euler degrees at set-up
  float _initPosY = 0;
};

}  // namespace pomra
