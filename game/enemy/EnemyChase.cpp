/*
 * Drives a chasing enemy over the navigation mesh and undoes changes to its height and tilt. Note
 * must run before the first Step, which restores the values it saved.
 */
#include "game/enemy/EnemyChase.h"

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

namespace pomra {

void EnemyChase::Note(engine::Transform* body) {
  _initAngle = body->localEulerAngles();
  _initPosY = body->position().y;
}

void EnemyChase::Step(engine::Transform* body, engine::NavMeshAgent* agent, engine::Vector3 target,
                      float moveSpeed) const {
  if (agent && agent->enabled()) {
    agent->set_speed(moveSpeed);
    agent->SetDestination(target);
  }
  const engine::Vector3 e = body->localEulerAngles();
  // Only the yaw (y) is kept from the current turn; x and z go back to the noted tilt.
  body->set_localEulerAngles({_initAngle.x, e.y, _initAngle.z});
  engine::Vector3 p = body->position();
  if (p.y != _initPosY) {
    p.y = _initPosY;
    body->set_position(p);
  }
}

bool EnemyChase::Reached(engine::Transform* body, engine::NavMeshAgent* agent, engine::Vector3 target,
                         float moveSpeed, float attackRange) const {
  // The distance is three-dimensional and the limit inclusive: with range 1.0, a target exactly
  // 1.0 away counts as reached and no step is made.
  if (engine::Vector3::Distance(body->position(), target) <= attackRange) return true;
  Step(body, agent, target, moveSpeed);
  return false;
}

}  // namespace pomra
