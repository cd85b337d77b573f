// World set-up, the pair rule, the layer matrix and stepping.

#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include "engine/core/Log.h"

#include <cmath>

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

using namespace physics_detail;

namespace {

// The parking lot of switched-off colliders: far below any floor and beyond
// the longest ray (10000 units), in a grid of one spot per collider slot.
constexpr float kParkDepth = -100000.0f;  // units
constexpr float kParkSpacing = 16.0f;     // units
constexpr uint32_t kParkRow = 1024;       // spots per row

// Children of a body's compound carry their own layers; the compound pair
// hooks are global, so each child shape names its world and collider slot.
bool ChildShapesCollide(const btCollisionShape* s0, const btCollisionShape* s1) {
  void* w = s0->getUserPointer();
  if (w == nullptr || w != s1->getUserPointer()) return true;
  const auto* impl = static_cast<const PhysicsWorld::Impl*>(w);
  const ColliderRec* c0 = impl->colliders.At(static_cast<uint32_t>(s0->getUserIndex()));
  const ColliderRec* c1 = impl->colliders.At(static_cast<uint32_t>(s1->getUserIndex()));
  if (c0 == nullptr || c1 == nullptr) return true;
  return impl->LayersCollide(LayerBit(c0->def.layer), LayerBit(c1->def.layer));
}

}  // namespace

PhysicsWorld::Impl::Impl() {
  config = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
  world->setGravity(btVector3(0, 0, 0));
  world->getPairCache()->setOverlapFilterCallback(this);
  // Single-threaded and in call order: no solver randomisation, so runs repeat exactly.
  world->getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
  gCompoundChildShapePairCallback = &ChildShapesCollide;
  gCompoundCompoundChildShapePairCallback = &ChildShapesCollide;
  layerRows.fill(kAllLayers);
}

PhysicsWorld::Impl::~Impl() {
  // Bodies and objects must leave the world before their shapes die.
  for (uint32_t i = 0; i < bodies.Capacity(); ++i) {
    if (BodyRec* b = bodies.At(i); b && b->inWorld) world->removeRigidBody(b->rb.get());
  }
  for (uint32_t i = 0; i < colliders.Capacity(); ++i) {
    if (ColliderRec* c = colliders.At(i); c && c->inWorld) world->removeCollisionObject(c->object.get());
  }
}

void PhysicsWorld::Impl::Fail(const std::string& message) {
  lastError = message;
  Log::Error("physics: " + message);
}

bool PhysicsWorld::Impl::LayersCollide(uint32_t layersA, uint32_t layersB) const {
  while (layersA != 0) {
    int i = __builtin_ctz(layersA);
    if ((layerRows[i] & layersB) != 0) return true;
    layersA &= layersA - 1;
  }
  return false;
}

PhysicsWorld::Impl::ObjClass PhysicsWorld::Impl::Classify(const btCollisionObject* obj) const {
  ObjClass k;
  const uint32_t slot = static_cast<uint32_t>(obj->getUserIndex());
  if (obj->getUserIndex2() == kKindBody) {
    const BodyRec* b = bodies.At(slot);
    if (b == nullptr || b->children.empty() || !b->enabled) return k;
    k.valid = true;
    k.dynamic = !b->def.kinematic;
    k.body = static_cast<int>(slot);
    k.layers = b->layerBits;
    return k;
  }
  const ColliderRec* c = colliders.At(slot);
  if (c == nullptr || !Live(*c)) return k;
  k.valid = true;
  k.trigger = c->def.isTrigger;
  k.layers = LayerBit(c->def.layer);
  if (const BodyRec* b = bodies.Get(c->body.index, c->body.generation)) {
    k.body = static_cast<int>(c->body.index);
    k.dynamic = !b->def.kinematic;
  } else {
    k.isStatic = true;
  }
  return k;
}

bool PhysicsWorld::Impl::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const ObjClass a = Classify(static_cast<const btCollisionObject*>(p0->m_clientObject));
  const ObjClass b = Classify(static_cast<const btCollisionObject*>(p1->m_clientObject));
  if (!a.valid || !b.valid) return false;
  if (a.body >= 0 && a.body == b.body) return false;  // a body never touches itself
  if (a.isStatic && b.isStatic) return false;
  // Solid pairs matter only when something can be pushed; kinematic bodies pass
  // through walls and each other, as the caller moves them.
  if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;
  return LayersCollide(a.layers, b.layers);
}

void PhysicsWorld::Impl::AddObject(btCollisionObject* obj) {
  // Every object shares one group and mask; the pair rule above decides.
  if (btRigidBody* rb = btRigidBody::upcast(obj)) {
    world->addRigidBody(rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  } else {
    world->addCollisionObject(obj, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }
}

void PhysicsWorld::Impl::RemoveObject(btCollisionObject* obj) {
  if (btRigidBody* rb = btRigidBody::upcast(obj)) {
    world->removeRigidBody(rb);
  } else {
    world->removeCollisionObject(obj);
  }
}

bool PhysicsWorld::Impl::Live(const ColliderRec& c) const {
  if (!c.def.enabled) return false;
  const BodyRec* b = bodies.Get(c.body.index, c.body.generation);
  return b == nullptr || b->enabled;
}

void PhysicsWorld::Impl::DropPairs(btCollisionObject* obj) {
  if (btBroadphaseProxy* p = obj->getBroadphaseHandle())
    world->getPairCache()->removeOverlappingPairsContainingProxy(p, dispatcher.get());
}

void PhysicsWorld::Impl::FindPairs(btCollisionObject* obj) {
  btBroadphaseProxy* p = obj->getBroadphaseHandle();
  if (p == nullptr) return;
  world->updateSingleAabb(obj);
  // The broadphase looks for new pairs only when bounds change; an object
  // switched on where it was switched off must be looked at all the same.
  broadphase->setAabbForceUpdate(p, p->m_aabbMin, p->m_aabbMax, dispatcher.get());
}

void PhysicsWorld::Impl::RefreshObject(btCollisionObject* obj) {
  DropPairs(obj);
  FindPairs(obj);
}

void PhysicsWorld::Impl::Resettle(ColliderRec& c) {
  if (!c.inWorld) return;
  btCollisionObject* obj = c.object.get();
  DropPairs(obj);
  c.parked = !Live(c);
  btTransform t = btTransform::getIdentity();
  if (c.parked) {
    // One spot per slot, so parked objects rarely meet each other either.
    const auto slot = static_cast<uint32_t>(obj->getUserIndex());
    t.setOrigin(btVector3(static_cast<float>(slot % kParkRow) * kParkSpacing, kParkDepth,
                          static_cast<float>(slot / kParkRow) * kParkSpacing));
  } else {
    t = PoseOf(c);
  }
  obj->setWorldTransform(t);
  obj->setInterpolationWorldTransform(t);
  if (c.parked) {
    world->updateSingleAabb(obj);
  } else {
    FindPairs(obj);
  }
}

// --- public: settings ---------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vector3 g) {
  impl_->gravity = g;
  impl_->world->setGravity(ToBt(g));
  for (uint32_t i = 0; i < impl_->bodies.Capacity(); ++i) {
    if (BodyRec* b = impl_->bodies.At(i)) impl_->ApplyMassProps(*b);
  }
}

Vector3 PhysicsWorld::GetGravity() const { return impl_->gravity; }

void PhysicsWorld::Clear() {
  const auto rows = impl_->layerRows;
  const Vector3 g = impl_->gravity;
  impl_.reset();
  impl_ = std::make_unique<Impl>();
  impl_->layerRows = rows;
  impl_->gravity = g;
  impl_->world->setGravity(ToBt(g));
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= kPhysicsLayerCount || b < 0 || b >= kPhysicsLayerCount) {
    impl_->Fail("SetLayerCollision: layer out of range 0..31 (" + std::to_string(a) + ", " + std::to_string(b) + ")");
    return;
  }
  if (GetLayerCollision(a, b) == collide) return;
  if (collide) {
    impl_->layerRows[a] |= LayerBit(b);
    impl_->layerRows[b] |= LayerBit(a);
  } else {
    impl_->layerRows[a] &= ~LayerBit(b);
    impl_->layerRows[b] &= ~LayerBit(a);
  }
  // Existing pairs were admitted under the old matrix: re-add everything in
  // the world's own order so the pair cache is rebuilt the same way each run.
  btCollisionObjectArray& objs = impl_->world->getCollisionObjectArray();
  std::vector<btCollisionObject*> all(objs.size());
  for (int i = 0; i < objs.size(); ++i) all[i] = objs[i];
  for (btCollisionObject* o : all) impl_->RemoveObject(o);
  for (btCollisionObject* o : all) impl_->AddObject(o);
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  if (a < 0 || a >= kPhysicsLayerCount || b < 0 || b >= kPhysicsLayerCount) return false;
  return (impl_->layerRows[a] & LayerBit(b)) != 0;
}

// --- public: stepping -----------------------------------------------------------

void PhysicsWorld::Step(float dt) {
  Impl& w = *impl_;
  w.events.clear();
  if (!(dt > 0.0f) || !std::isfinite(dt)) {
    w.Fail("Step: dt must be a positive number of seconds");
    return;
  }
  // Kinematic bodies are carried by their velocity. Only the target pose is
  // set; the solver infers their speed from the previous pose and pushes
  // dynamic bodies accordingly. Bodies without solid colliders are left alone by
  // the solver (nothing can touch them) and are integrated here.
  for (uint32_t i = 0; i < w.bodies.Capacity(); ++i) {
    BodyRec* b = w.bodies.At(i);
    if (b == nullptr || !b->enabled) continue;
    btRigidBody& rb = *b->rb;
    btTransform t = rb.getWorldTransform();
    if (b->def.kinematic) {
      if (b->kinematicVelocity.sqrMagnitude() == 0.0f) continue;
      t.setOrigin(t.getOrigin() + ToBt(b->kinematicVelocity) * dt);
      rb.setWorldTransform(t);
    } else if (b->children.empty()) {
      const btVector3 v = rb.getLinearVelocity() + (rb.getGravity() + rb.getTotalForce() * rb.getInvMass()) * dt;
      rb.setLinearVelocity(v);
      rb.clearForces();
      t.setOrigin(t.getOrigin() + v * dt);
      rb.setWorldTransform(t);
      rb.setInterpolationWorldTransform(t);
    } else {
      continue;
    }
    w.SyncRiders(*b, false);  // everything else was synced when it last moved
  }
  // Kept between steps: a steady step allocates nothing.
  auto& swept = w.swept;
  swept.clear();
  for (uint32_t i = 0; i < w.bodies.Capacity(); ++i) {
    const BodyRec* b = w.bodies.At(i);
    if (b != nullptr && b->enabled && b->ccdRadius > 0 && !b->def.kinematic)
      swept.emplace_back(i, b->rb->getWorldTransform().getOrigin());
  }
  w.world->stepSimulation(dt, 0, dt);
  for (const auto& [slot, from] : swept) w.ClampFastMotion(slot, from);
  for (uint32_t i = 0; i < w.bodies.Capacity(); ++i) {
    BodyRec* b = w.bodies.At(i);
    if (b != nullptr && b->Simulated() && !b->def.kinematic) w.SyncRiders(*b, false);
  }
  // Bounds from the solver's pass are those before integration; queries after
  // the step need the new ones.
  w.world->updateAabbs();
  w.GatherEvents();
}

const std::vector<PhysicsEvent>& PhysicsWorld::Events() const { return impl_->events; }
const std::string& PhysicsWorld::LastError() const { return impl_->lastError; }
size_t PhysicsWorld::ColliderCount() const { return impl_->colliders.Count(); }
size_t PhysicsWorld::BodyCount() const { return impl_->bodies.Count(); }

}  // namespace engine
