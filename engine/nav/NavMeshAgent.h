#pragma once
// Walks its object over the navigation mesh: steering to a destination (enemies, stepped
// by the NavSystem each fixed step) or moved directly with Move (the heroine, per frame).
//
// The agent follows the component's activity: disabled or on an inactive object it is off
// the mesh and keeps no path; enabled again it snaps onto the mesh at the transform's
// position, so wherever game code put the object meanwhile is respected. While enabled,
// moving the transform by hand warps the agent there (its destination is kept).

#include "engine/core/Behaviour.h"
#include "engine/nav/NavTypes.h"

namespace engine {

class NavMeshAgent final : public Behaviour {
  ENGINE_COMPONENT(NavMeshAgent)

 public:
  ~NavMeshAgent() override;

  // --- Settings (documents set these; setters apply at once) -------------------------
  float speed() const { return _speed; }  // units/s; 0 stops the agent where it is
  void set_speed(float unitsPerSecond);
  float angularSpeed() const { return _angularSpeed; }  // degrees/s
  void set_angularSpeed(float degreesPerSecond);
  float acceleration() const { return _acceleration; }  // units/s²
  void set_acceleration(float unitsPerSecond2);
  float stoppingDistance() const { return _stoppingDistance; }  // units
  void set_stoppingDistance(float units);
  float radius() const { return _radius; }  // units
  void set_radius(float units);
  float height() const { return _height; }  // units
  void set_height(float units);
  bool updateRotation() const { return _updateRotation; }  // turn the transform toward the velocity
  void set_updateRotation(bool on);
  bool updatePosition() const { return _updatePosition; }  // write the position to the transform
  void set_updatePosition(bool on) { _updatePosition = on; }
  bool pushable() const { return _pushable; }  // false: others do not shove it when idle
  void set_pushable(bool on);

  // --- Steering ----------------------------------------------------------------------
  // False when the agent is not on the mesh or no mesh point is near `target`.
  bool SetDestination(Vector3 target);
  Vector3 destination() const;
  void ResetPath();
  bool isStopped() const;
  void set_isStopped(bool stopped);
  bool hasPath() const;
  bool pathPending() const;
  NavStatus pathStatus() const;
  float remainingDistance() const;  // units; 0 without a path
  Vector3 velocity() const;         // units/s of steering
  bool isOnNavMesh() const;

  // Moves by `delta` along the mesh surface, sliding along walls; the transform follows
  // (when updatePosition). Does nothing while off the mesh.
  void Move(Vector3 delta);
  // Puts the agent at the nearest mesh point to `position` and drops its path. While
  // disabled the point is kept and used on enable. False when no mesh point is near.
  bool Warp(Vector3 position);
  Vector3 nextPosition() const;  // the agent's own position (differs from the transform
                                 // when updatePosition is false)

  void Serialize(Archive& ar) override;
  void OnEnable() override;
  void OnDisable() override;

  // NavSystem: copy the agent's pose to the transform after a step; pick up hand moves before.
  void PullTransform();
  void PushTransform();

 private:
  void EnsureAgent();
  void Release();

  float _speed = 3.5f;
  float _angularSpeed = 120.0f;
  float _acceleration = 8.0f;
  float _stoppingDistance = 0;
  float _radius = 0.3f;
  float _height = 1.5f;
  bool _updateRotation = true;
  bool _updatePosition = true;
  bool _pushable = true;

  NavAgentId _id;
  bool _registered = false;
  bool _written = false;  // _lastWritten holds the position last put on the transform
  Vector3 _lastWritten;
};

}  // namespace engine
