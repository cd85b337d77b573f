#pragma once
// Steps the effect components: particle systems in the fixed step (their hits
// are gameplay), trails after behaviours' Update so they follow the frame's
// final movement. One per process, added to the world by InstallFxSystem().

#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/fx/ParticleCollision.h"

namespace engine {

class ParticleSystem;
class TrailRenderer;
class LineRenderer;

class FxSystem : public WorldSystem {
 public:
  // Null until InstallFxSystem() has run.
  static FxSystem* Get();

  // The physics side answering particle sweeps; null turns particle collisions off.
  void SetCollisionQuery(ParticleCollisionQuery* query) { _query = query; }
  ParticleCollisionQuery* collisionQuery() const { return _query; }

  void FixedStep(float dt) override;
  void Update(float dt) override;

  // Every live component of each kind, in creation order (inactive ones included).
  static const std::vector<ParticleSystem*>& particleSystems();
  static const std::vector<TrailRenderer*>& trails();
  static const std::vector<LineRenderer*>& lines();

  // Kept by the components themselves, from construction to destruction.
  static void Track(ParticleSystem* p);
  static void Untrack(ParticleSystem* p);
  static void Track(TrailRenderer* t);
  static void Untrack(TrailRenderer* t);
  static void Track(LineRenderer* l);
  static void Untrack(LineRenderer* l);
  // Goes up whenever a component of any of the three kinds is made.
  static uint64_t tracked();

 private:
  ParticleCollisionQuery* _query = nullptr;
  std::vector<ParticleSystem*> _scratch;
  std::vector<TrailRenderer*> _trailScratch;
  uint64_t _trailsReservedAt = ~uint64_t{0};  // tracked() when the trails last took their memory
};

void InstallFxSystem();

}  // namespace engine
