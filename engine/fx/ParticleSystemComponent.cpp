/*
 * Puts the fixed-step simulation on a game object. Awake seeds it and hooks its hit callback, and
 * the other entry points run Awake on demand where a system may not have had it yet. Each step
 * copies the object's transform in, sets the collision query and advances; hits come back through
 * the callback as owner ids and go out as messages to both objects. Operations with children walk
 * the object hierarchy here and call each simulation with its own child handling off.
 */
#include "engine/fx/ParticleSystemComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/fx/FxSystem.h"

namespace engine {

namespace {

// Hashes the name byte by byte, wrapping at 64 bits, so equal names give equal seeds on every run.
// A zero result becomes 1.
uint64_t NameSeed(const std::string& name) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  return h ? h : 1;
}

// The packed id may name a game object or one of its components; both lead to the object. An id
// that resolves to neither gives null.
GameObject* OwnerObject(uint64_t owner) {
  Object* o = Object::Resolve(UnpackObjectId(owner));
  if (auto* go = dynamic_cast<GameObject*>(o)) return go;
  if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
  return nullptr;
}

// Depth first over `go` and everything below it, inactive objects included,
// as GetComponentsInChildren would list them, without a list to build: Play
// and Stop come with hits, and a hit must not allocate. Nothing the visit
// does changes the hierarchy.
template <class Fn>
void VisitSystems(GameObject* go, Fn& fn) {
  for (const auto& c : go->components())
    if (auto* p = dynamic_cast<ParticleSystem*>(c.get()); p && !c->destroyed()) fn(*p);
  for (Transform* child : go->transform()->children()) VisitSystems(child->gameObject(), fn);
}

}  // namespace

ParticleSystem::ParticleSystem() { FxSystem::Track(this); }

ParticleSystem::~ParticleSystem() { FxSystem::Untrack(this); }

void ParticleSystem::Serialize(Archive& ar) {
  _sim.mutableDef().Serialize(ar);
  ar("seed", _seed)("material", _material);
  if (ar.IsReading()) {
    _sim.ReserveForDefinition();
    // Room for eight behaviours; an object with more makes the list grow when a message is sent.
    if (_sim.def().collision.enabled && _sim.def().collision.sendCollisionMessages) _receivers.reserve(8);
  }
}

void ParticleSystem::Awake() {
  // Runs once, since OnEnable, ForEachSystem and StepSimulation may each get here first; a second
  // run would restart the random sequence.
  if (_built) return;
  _built = true;
  _sim.SetSeed(_seed ? _seed : NameSeed(gameObject()->name()));
  _sim.SetCollisionCallback([this](uint64_t owner) { OnHit(owner); });
  SyncTransform();
}

void ParticleSystem::OnEnable() {
  if (!_built) Awake();
  if (_sim.def().playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { _sim.Stop(false, ParticleStopBehavior::StopEmittingAndClear); }

template <class Fn>
void ParticleSystem::ForEachSystem(bool withChildren, Fn&& fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  auto each = [&fn](ParticleSystem& p) {
    // The walk includes inactive objects, whose systems may not have been seeded or given a
    // callback yet.
    if (!p._built) p.Awake();
    fn(p);
  };
  VisitSystems(gameObject(), each);
}

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& p) {
    p.SyncTransform();
    p._sim.Play(false);
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForEachSystem(withChildren, [behavior](ParticleSystem& p) { p._sim.Stop(false, behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& p) { p._sim.Pause(false); });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& p) { p._sim.Clear(false); });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  ForEachSystem(withChildren, [t, restart](ParticleSystem& p) {
    p.SyncTransform();
    p._sim.Simulate(t, false, restart);
  });
}

void ParticleSystem::Emit(int count) {
  SyncTransform();
  _sim.Emit(count);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (_sim.IsAlive(false)) return true;
  if (!withChildren) return false;
  bool alive = false;
  auto check = [&alive](ParticleSystem& p) { alive = alive || p._sim.IsAlive(false); };
  VisitSystems(gameObject(), check);
  return alive;
}

size_t ParticleSystem::GetCollisionEvents(GameObject* other, std::vector<ParticleCollisionEvent>& out) const {
  out.clear();
  if (!other) return 0;
  return _sim.GetCollisionEvents(PackObjectId(other->id()), out);
}

void ParticleSystem::SyncTransform() {
  if (!gameObject()) return;
  Transform* t = transform();
  _sim.SetTransform(t->position(), t->rotation(), t->lossyScale());
}

void ParticleSystem::StepSimulation(float dt, ParticleCollisionQuery* query) {
  if (!_built) Awake();
  SyncTransform();
  _sim.SetCollisionQuery(query);
  _sim.Step(dt);
}

void ParticleSystem::SendParticleCollision(GameObject* to, GameObject* other) {
  if (!to || to->destroyed() || !to->activeInHierarchy()) return;
  // Copied first, as a handler may add components; a handler that makes this
  // system send again gets a list of its own.
  std::vector<Behaviour*> nested;
  // The outer send is still looping over the shared list, so a nested one must neither refill nor
  // clear it.
  std::vector<Behaviour*>& receivers = _sending ? nested : _receivers;
  receivers.clear();
  to->GetComponents(receivers);
  const bool outer = !_sending;
  _sending = true;
  for (Behaviour* b : receivers)
    if (b->enabled() && !b->destroyed()) b->OnParticleCollision(other);
  if (outer) {
    _sending = false;
    receivers.clear();
  }
}

void ParticleSystem::OnHit(uint64_t owner) {
  GameObject* self = gameObject();
  GameObject* other = OwnerObject(owner);
  SendParticleCollision(self, other);
  // With an unresolved owner only this object is told, with null; hitting itself sends one
  // message, not two.
  if (other && other != self) SendParticleCollision(other, self);
}

}  // namespace engine
