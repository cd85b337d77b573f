#include "engine/fx/FxSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/fx/LineRendererComponent.h"
#include "engine/fx/ParticleSystemComponent.h"
#include "engine/fx/TrailRendererComponent.h"

namespace engine {

namespace {

struct Tracked {
  std::vector<ParticleSystem*> particles;
  std::vector<TrailRenderer*> trails;
  std::vector<LineRenderer*> lines;
  uint64_t made = 0;
};

Tracked& T() {
  static Tracked t;
  return t;
}

std::unique_ptr<FxSystem>& Instance() {
  static std::unique_ptr<FxSystem> s;
  return s;
}

template <class C>
bool Takes(const C* c) {
  return c->gameObject() && !c->destroyed() && c->isActiveAndEnabled();
}

}  // namespace

FxSystem* FxSystem::Get() { return Instance().get(); }

void InstallFxSystem() {
  if (Instance()) return;
  Instance() = std::make_unique<FxSystem>();
  World::Get().AddSystem(Instance().get());
}

const std::vector<ParticleSystem*>& FxSystem::particleSystems() { return T().particles; }
const std::vector<TrailRenderer*>& FxSystem::trails() { return T().trails; }
const std::vector<LineRenderer*>& FxSystem::lines() { return T().lines; }

uint64_t FxSystem::tracked() { return T().made; }

// The steps walk a snapshot of each list: its room is taken when a component
// is made (a scene's start, a spawned effect), not in the step that first
// has more to walk.
void FxSystem::Track(ParticleSystem* p) {
  T().particles.push_back(p);
  ++T().made;
  if (FxSystem* s = Get()) s->_scratch.reserve(T().particles.capacity());
}
void FxSystem::Untrack(ParticleSystem* p) {
  std::erase(T().particles, p);
  // A system freed while the others are being stepped is skipped.
  if (FxSystem* s = Get())
    std::replace(s->_scratch.begin(), s->_scratch.end(), p, static_cast<ParticleSystem*>(nullptr));
}
void FxSystem::Track(TrailRenderer* t) {
  T().trails.push_back(t);
  ++T().made;
  if (FxSystem* s = Get()) s->_trailScratch.reserve(T().trails.capacity());
}
void FxSystem::Untrack(TrailRenderer* t) { std::erase(T().trails, t); }
void FxSystem::Track(LineRenderer* l) {
  T().lines.push_back(l);
  ++T().made;
}
void FxSystem::Untrack(LineRenderer* l) { std::erase(T().lines, l); }

void FxSystem::FixedStep(float dt) {
  // A collision handler may create or destroy systems: step a snapshot, and
  // skip any that went away meanwhile.
  if (_scratch.capacity() < T().particles.size()) _scratch.reserve(T().particles.capacity());  // made before install
  _scratch.assign(T().particles.begin(), T().particles.end());
  for (size_t i = 0; i < _scratch.size(); ++i)
    if (ParticleSystem* p = _scratch[i]; p && Takes(p)) p->StepSimulation(dt, _query);
  _scratch.clear();
}

void FxSystem::Update(float dt) {
  // Trails made since (with their settings read) take their memory before
  // their first step, not in the frame a pooled one is first fired.
  if (_trailsReservedAt != T().made) {
    _trailsReservedAt = T().made;
    for (TrailRenderer* t : T().trails) t->trail().ReserveForDefinition();
  }
  if (_trailScratch.capacity() < T().trails.size()) _trailScratch.reserve(T().trails.capacity());
  _trailScratch.assign(T().trails.begin(), T().trails.end());
  // By index: a trail made meanwhile may move the snapshot's storage.
  for (size_t i = 0; i < _trailScratch.size(); ++i)
    if (TrailRenderer* t = _trailScratch[i]; Takes(t)) t->StepTrail(dt);
  _trailScratch.clear();
}

}  // namespace engine
