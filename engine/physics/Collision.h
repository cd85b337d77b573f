#pragma once
// What OnCollisionEnter/Exit hand to a behaviour: the other side of a solid contact.

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's own object
  Transform* transform = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the other collider rides, or null
  Vector3 point;                   // deepest contact point, world
  Vector3 normal;                  // unit, from the other collider toward this one
  Vector3 relativeVelocity;        // units/s: this side's velocity minus the other's, before the step
};

}  // namespace engine
