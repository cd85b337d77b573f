#pragma once
// A component with a lifecycle. The World calls, in this order for a new
// object: Awake (inside the create or copy call), OnEnable, then Start before
// the object's first frame; every frame FixedUpdate (per fixed step), Update,
// LateUpdate (after animation); OnDisable and OnDestroy at the end of the
// frame it was destroyed in. Objects created inactive wake on first activation.

#include "engine/core/Component.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
 public:
  bool enabled() const { return _enabled; }
  void set_enabled(bool value);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

  // Physics reports, after each fixed step, to the components of both objects.
  virtual void OnTriggerEnter(Collider* other) {}
  virtual void OnTriggerStay(Collider* other) {}
  virtual void OnTriggerExit(Collider* other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  // A particle of a system on this object (or, on the object hit) collided.
  virtual void OnParticleCollision(GameObject* other) {}

  bool started() const { return _started; }

 private:
  friend class World;
  friend class GameObject;
  friend class DocumentBuilder;
  friend class TemplateCopier;
  bool _enabled = true;
  bool _started = false;
  bool _enableNotified = false;  // OnEnable has run without a matching OnDisable
};

}  // namespace engine
