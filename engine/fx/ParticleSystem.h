#pragma once
// A particle emitter simulated on the CPU in fixed steps. The owning component
// hands it the world transform and a time step each physics step; the renderer
// asks it for camera-facing quads. Same seed and same inputs give the same
// particles, so gameplay hits from particle attacks are reproducible.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/fx/FxRandom.h"
#include "engine/fx/FxVertex.h"
#include "engine/fx/Particle.h"
#include "engine/fx/ParticleCollision.h"
#include "engine/fx/ParticleSystemDef.h"

namespace engine {

enum class ParticleStopBehavior : uint8_t {
  StopEmitting,          // live particles play out their lives
  StopEmittingAndClear,  // live particles vanish at once
};

enum class SubEmitterTrigger : uint8_t { Birth, Collision, Death };

// The simulation itself; the component of the same name (engine/fx/ParticleSystemComponent.h)
// owns one and feeds it the object's transform.
namespace fx {

class ParticleSystem {
 public:
  using CollisionCallback = std::function<void(uint64_t owner)>;

  explicit ParticleSystem(ParticleSystemDef def = {}, uint64_t seed = 1);

  // --- Set-up ------------------------------------------------------------
  const ParticleSystemDef& def() const { return def_; }
  // Changes take effect for the following steps; live particles keep their start values.
  ParticleSystemDef& mutableDef() { return def_; }
  // Takes, now, the memory the definition can need alive at once, so that
  // emitting and colliding in play do not allocate. The constructor does it;
  // call again after filling mutableDef() at set-up.
  void ReserveForDefinition();
  // Reseeds the generator. The sequence runs on across Play calls, so repeated
  // plays differ from each other but a whole session replays exactly.
  void SetSeed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  // The system's world transform (position, rotation, lossy scale), given by
  // the owner before each step.
  void SetTransform(Vector3 position, Quaternion rotation, Vector3 lossyScale = Vector3::one());
  Vector3 position() const { return position_; }
  Quaternion rotation() const { return rotation_; }
  Vector3 lossyScale() const { return scale_; }

  // Systems below this one in the hierarchy, for the `withChildren` operations.
  // Not owned; the component layer keeps them alive and removes them before destroying them.
  void AddChild(ParticleSystem* child);
  void RemoveChild(ParticleSystem* child);
  const std::vector<ParticleSystem*>& children() const { return children_; }

  // `system` emits `count` particles where a particle of this one is born,
  // collides or dies. Not owned.
  void AddSubEmitter(SubEmitterTrigger trigger, ParticleSystem* system, int count = 1);

  // The physics side answering sweep queries; null turns collisions off.
  void SetCollisionQuery(ParticleCollisionQuery* query) { query_ = query; }
  // Called once per owner per step in which any particle hits that owner, in
  // the order the owners were first hit. Needs `sendCollisionMessages`.
  void SetCollisionCallback(CollisionCallback cb) { onCollision_ = std::move(cb); }

  // --- Playback ----------------------------------------------------------
  // From stopped: restarts the cycle (delay, bursts, prewarm). From paused: resumes.
  // While already playing: nothing.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  // Removes every live particle; the play state is unchanged.
  void Clear(bool withChildren = true);
  // Fast-forwards by `t` seconds in steps of at most kSimulateStep. With
  // `restart` the system is first cleared and played from the start.
  void Simulate(float t, bool withChildren = true, bool restart = true);
  static constexpr float kSimulateStep = 1.0f / 30.0f;  // seconds

  // Advances by `dt` seconds (the fixed step). Children are stepped by their own owners.
  void Step(float dt);

  // Emits `count` particles now, whether playing or not.
  void Emit(int count);
  // Emits `count` particles at a world position (used for sub-emitters).
  void EmitAt(Vector3 worldPosition, int count);

  // --- State -------------------------------------------------------------
  // Playing, or still has particles (with children: or any child is alive).
  bool IsAlive(bool withChildren = true) const;
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  bool isEmitting() const { return playing_ && emitting_; }
  size_t particleCount() const { return particles_.size(); }
  // Seconds into the current cycle, excluding the start delay.
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }
  // World-space position of a live particle.
  Vector3 WorldPosition(const Particle& p) const;
  // World-space velocity of a live particle, units/s.
  Vector3 WorldVelocity(const Particle& p) const;

  // --- Collision events (of the last step) --------------------------------
  const std::vector<ParticleCollisionEvent>& collisionEvents() const { return events_; }
  // Replaces `out` with the last step's events against `owner`; returns their number.
  size_t GetCollisionEvents(uint64_t owner, std::vector<ParticleCollisionEvent>& out) const;

  // --- Rendering ---------------------------------------------------------
  // One camera-facing quad per particle for the renderer to expand. Suits the
  // Billboard mode; the other modes need BuildVertices.
  void BuildQuads(std::vector<FxQuad>& out) const;
  // Appends two triangles (six vertices) per particle, shaped by the render
  // mode and facing `camera`.
  void BuildVertices(const FxCamera& camera, std::vector<FxVertex>& out) const;

 private:
  struct SubEmitter {
    SubEmitterTrigger trigger;
    ParticleSystem* system;
    int count;
  };

  void Restart();
  void Advance(float dt);
  void UpdateParticles(float dt);
  void Collide();
  void RemoveDead();
  // Emits what falls in [t0, t1) of the cycle; `tailAfter` is the part of the
  // step left after t1, by which new particles are advanced.
  void EmitOverInterval(float t0, float t1, float tailAfter);
  void ApplyOverLifetime(Particle& p) const;
  void EmitOne(float preAdvance, const Vector3* worldPosition = nullptr);
  void FireSubEmitters(SubEmitterTrigger trigger, Vector3 worldPosition);
  float SizeScale() const;
  float CycleFraction() const;

  ParticleSystemDef def_;
  uint64_t seed_;
  FxRandom rng_;

  Vector3 position_;
  Quaternion rotation_;
  Vector3 scale_ = Vector3::one();
  Vector3 lastEmitterPosition_;
  bool hasLastEmitterPosition_ = false;

  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  float delayRemaining_ = 0;   // seconds
  float time_ = 0;             // seconds into the cycle
  float rateAccumulator_ = 0;  // fractional particles carried between steps
  float distanceAccumulator_ = 0;

  std::vector<Particle> particles_;
  std::vector<ParticleSystem*> children_;
  std::vector<SubEmitter> subEmitters_;

  ParticleCollisionQuery* query_ = nullptr;
  CollisionCallback onCollision_;
  std::vector<ParticleCollisionEvent> events_;
  std::vector<uint64_t> pendingOwners_;  // owners hit this step, first hit first
  // Scratch kept between steps so a steady system does not allocate.
  std::vector<Vector3> prevScratch_, curScratch_;
  std::vector<bool> hitDone_;
  std::vector<ParticleHit> hitScratch_;
};

}  // namespace fx

}  // namespace engine
