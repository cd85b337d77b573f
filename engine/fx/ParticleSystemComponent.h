#pragma once
// The particle system as a component: its settings come from the document
// (the ParticleSystemDef members, plus "seed" and "material"), the FxSystem
// steps it in the fixed step with the object's world transform and hierarchy
// scale, and hits reported by the collision query reach OnParticleCollision of
// the behaviours on this object (with the object hit) and on the object hit
// (with this object).

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/fx/FxMaterial.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {

class ParticleSystem : public Behaviour {
  ENGINE_COMPONENT(ParticleSystem)
 public:
  ParticleSystem();
  ~ParticleSystem() override;

  // Read straight into the simulation, which takes its memory here: pooled
  // effects are made at scene start, and their first activation in play must
  // not allocate.
  void Serialize(Archive& ar) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // `withChildren` reaches the particle systems on objects below this one.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  void Simulate(float t, bool withChildren = true, bool restart = true);
  void Emit(int count);
  bool IsAlive(bool withChildren = true) const;
  bool isPlaying() const { return _sim.isPlaying(); }
  bool isPaused() const { return _sim.isPaused(); }
  bool isStopped() const { return _sim.isStopped(); }
  bool isEmitting() const { return _sim.isEmitting(); }
  size_t particleCount() const { return _sim.particleCount(); }
  float time() const { return _sim.time(); }

  // The settings ("main", "emission", ... modules); changes apply from the next step.
  ParticleSystemDef& main() { return _sim.mutableDef(); }
  const ParticleSystemDef& def() const { return _sim.def(); }
  FxMaterial& material() { return _material; }
  const FxMaterial& material() const { return _material; }

  // The last step's collisions against `other`; returns their number.
  size_t GetCollisionEvents(GameObject* other, std::vector<ParticleCollisionEvent>& out) const;

  fx::ParticleSystem& simulation() { return _sim; }
  const fx::ParticleSystem& simulation() const { return _sim; }

  // One fixed step (FxSystem): transform, collision query, simulation, messages.
  void StepSimulation(float dt, ParticleCollisionQuery* query);

 private:
  void SyncTransform();
  void OnHit(uint64_t owner);
  template <class Fn>
  void ForEachSystem(bool withChildren, Fn&& fn);
  void SendParticleCollision(GameObject* to, GameObject* other);

  uint64_t _seed = 0;  // 0 = derived from the object's name
  FxMaterial _material;
  fx::ParticleSystem _sim;
  bool _built = false;
  // The receivers of one collision message, kept so that hits do not allocate.
  std::vector<Behaviour*> _receivers;
  bool _sending = false;  // a receiver's handler made this system send again
};

}  // namespace engine
