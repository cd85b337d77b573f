/*
 * Owns the game objects and scenes and drives behaviours through waking, starting, the per-frame
 * passes and teardown. Adding a component or activating its object leads to Awake and OnEnable,
 * and the behaviour's id then waits in a queue until the next fixed step or update calls Start.
 * The passes visit started, active behaviours first and registered systems second. Destroy marks
 * objects and queues them, and EndFrame runs their callbacks and frees them, whereas
 * DestroyImmediate tears down on the spot. Removals from the lists being walked wait until the
 * outermost walk ends, so callbacks can add and remove while a pass runs.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cstring>

namespace engine {

World& World::Get() {
  static World world;
  return world;
}

// The persistent flag keeps this scene out of GetScene and makes UnloadSceneImmediate refuse it;
// the second scene gives new root objects somewhere to go from the start.
World::World() {
  _persistent = CreateScene("DontDestroyOnLoad");
  _persistent->_persistent = true;
  _activeScene = CreateScene("Untitled");
}

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
  for (auto& go : World::Get().objects())
    if (go->scene() == this && !go->transform()->parent() && !go->destroyed()) out.push_back(go.get());
}

// ------------------------------------------------------------ creation and waking

GameObject* World::CreateGameObject(const std::string& name, Transform* parent) {
  auto go = std::make_unique<GameObject>(name);
  GameObject* raw = go.get();
  // A child joins its parent's scene, whichever scene is active; a root goes into the active one.
  raw->_scene = parent ? parent->gameObject()->scene() : _activeScene;
  _objects.push_back(std::move(go));
  if (parent) raw->transform()->SetParent(parent, false);
  return raw;
}

// Behaviours are registered even when they cannot wake yet. With waking suspended or the object
// inactive, Awake is left to a later Awaken, OnHierarchyActivated or OnBehaviourEnabled.
void World::OnComponentAdded(Component* c) {
  if (auto* b = dynamic_cast<Behaviour*>(c)) _behaviours.push_back(b);
  if (_awakeSuspended == 0 && c->gameObject()->activeInHierarchy()) WakeComponent(c);
}

void World::WakeComponent(Component* c) {
  if (c->_awoken || c->_destroyed) return;
  // Set before Awake runs, so a nested call for the same component returns at the top and Awake
  // runs once.
  c->_awoken = true;
  auto* b = dynamic_cast<Behaviour*>(c);
  if (!b) return;
  b->Awake();
  // Awake may have destroyed the component or deactivated its object; OnEnable must not follow
  // then.
  if (b->_destroyed || !b->gameObject()->activeInHierarchy()) return;
  if (b->_enabled && !b->_enableNotified) {
    b->_enableNotified = true;
    b->OnEnable();
  }
  // A disabled behaviour is queued too. RunPendingStarts drops it if it is still disabled, and
  // OnBehaviourEnabled queues it again when it is switched on.
  if (!b->_started) _pendingStart.push_back(b->id());
}

void World::Awaken(GameObject* root) {
  if (root->destroyed() || !root->activeInHierarchy()) return;
  ObjectId rootId = root->id();
  for (size_t i = 0; i < root->_components.size(); ++i) WakeComponent(root->_components[i].get());
  // Awake calls can release the root or change its children, so the id is resolved before each
  // step touches the root, and the child count is read afresh.
  for (size_t i = 0; Object::Resolve(rootId) && i < root->transform()->children().size(); ++i)
    Awaken(root->transform()->children()[i]->gameObject());
}

// Stops at an object that is itself switched off, so its subtree stays asleep under an active
// parent. Components that never woke take the full WakeComponent path; the others just get
// OnEnable, and a place in the start queue if Start has not run.
void World::OnHierarchyActivated(GameObject* go) {
  if (go->destroyed() || !go->_activeSelf || _awakeSuspended) return;
  for (size_t i = 0; i < go->_components.size(); ++i) {
    Component* c = go->_components[i].get();
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!c->_awoken) {
      WakeComponent(c);
    } else if (b && b->_enabled && !b->_enableNotified && !b->_destroyed) {
      b->_enableNotified = true;
      b->OnEnable();
      if (!b->_started) _pendingStart.push_back(b->id());
    }
  }
  for (size_t i = 0; i < go->transform()->children().size(); ++i)
    OnHierarchyActivated(go->transform()->children()[i]->gameObject());
}

void World::OnHierarchyDeactivated(GameObject* go) {
  if (_awakeSuspended) return;
  for (size_t i = 0; i < go->_components.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(go->_components[i].get());
    // The flag pairs each OnDisable with an earlier OnEnable, so branches that were already
    // inactive hear nothing a second time.
    if (b && b->_enableNotified) {
      b->_enableNotified = false;
      b->OnDisable();
    }
  }
  for (size_t i = 0; i < go->transform()->children().size(); ++i)
    OnHierarchyDeactivated(go->transform()->children()[i]->gameObject());
}

void World::OnBehaviourEnabled(Behaviour* b, bool enabled) {
  if (b->_destroyed || !b->gameObject()->activeInHierarchy() || _awakeSuspended) return;
  if (enabled) {
    // A behaviour first enabled after its object became active still needs Awake; WakeComponent
    // then does the OnEnable and queueing itself.
    if (!b->_awoken) return WakeComponent(b);
    if (!b->_enableNotified) {
      b->_enableNotified = true;
      b->OnEnable();
    }
    if (!b->_started) _pendingStart.push_back(b->id());
  } else if (b->_enableNotified) {
    b->_enableNotified = false;
    b->OnDisable();
  }
}

// ------------------------------------------------------------ the frame

void World::RunPendingStarts() {
  // Starts may create objects whose Starts join the queue (and are reached,
  // the bound being re-read); ids, so a Start destroying another is safe.
  for (size_t i = 0; i < _pendingStart.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(Object::Resolve(_pendingStart[i]));
    // An id can be queued more than once, for example by disabling and enabling before the first
    // Start; the started flag turns the repeats into no-ops.
    if (!b || b->_started || !b->isActiveAndEnabled()) continue;
    b->_started = true;
    b->Start();
  }
  _pendingStart.clear();
}

void World::EndWalk() {
  // Walks nest, and only the outermost one cleans up. If an Update calls DestroyImmediate, the
  // count goes from 1 to 2 while systems are told and back to 1, so the release waits until the
  // Update pass brings it to 0.
  if (--_walking > 0) return;
  if (_systemsRemoved) {
    _systemsRemoved = false;
    std::erase(_systems, nullptr);
  }
  if (_releasePending) ReleaseFinished();
}

template <class Fn>
void World::ForEachBehaviour(Fn&& fn) {
  // The bound is re-read each step: behaviours added during the pass that
  // have started are reached. Nothing leaves the list while it is walked
  // (see ReleaseFinished), so a removal never shifts a later one past its call.
  ++_walking;
  for (size_t i = 0; i < _behaviours.size(); ++i) {
    Behaviour* b = _behaviours[i];
    if (b->_started && b->isActiveAndEnabled()) fn(b);
  }
  EndWalk();
}

template <class Fn>
void World::ForEachSystem(Fn&& fn) {
  ++_walking;
  // A null slot is a system removed during the walk. Systems added meanwhile land at the end and
  // are reached in the same pass.
  for (size_t i = 0; i < _systems.size(); ++i)
    if (WorldSystem* s = _systems[i]) fn(s);
  EndWalk();
}

void World::FixedStep(float dt) {
  RunPendingStarts();
  ForEachBehaviour([](Behaviour* b) { b->FixedUpdate(); });
  ForEachSystem([dt](WorldSystem* s) { s->FixedStep(dt); });
}

void World::Update(float dt) {
  RunPendingStarts();
  ForEachBehaviour([](Behaviour* b) { b->Update(); });
  ForEachSystem([dt](WorldSystem* s) { s->Update(dt); });
}

// No pending starts run here, so a behaviour created during Update gets its first LateUpdate only
// after a later FixedStep or Update has started it.
void World::LateUpdate(float dt) {
  ForEachBehaviour([](Behaviour* b) { b->LateUpdate(); });
  ForEachSystem([dt](WorldSystem* s) { s->LateUpdate(dt); });
}

void World::SendApplicationPause(bool paused) {
  ForEachBehaviour([paused](Behaviour* b) { b->OnApplicationPause(paused); });
}

void World::SendApplicationQuit() {
  ForEachBehaviour([](Behaviour* b) { b->OnApplicationQuit(); });
}

// ------------------------------------------------------------ destruction

void World::MarkDestroyed(GameObject* go) {
  // Flags the whole subtree at once, before any callback runs; nothing is unlinked or freed here.
  go->_destroyed = true;
  for (auto& c : go->_components) c->_destroyed = true;
  for (Transform* child : go->transform()->children()) MarkDestroyed(child->gameObject());
}

void World::Destroy(GameObject* go) {
  if (!go || go->_destroyed) return;
  MarkDestroyed(go);
  // Only the top object is queued, since DestroyNow recurses into the children. An id is stored
  // because the object may be released before EndFrame gets to it.
  _destroyQueue.push_back(go->id());
  _anyDestroyed = true;
}

void World::Destroy(Component* c) {
  if (!c || c->_destroyed) return;
  // A transform cannot go alone; destroying it destroys its object.
  if (dynamic_cast<Transform*>(c)) return Destroy(c->gameObject());
  c->_destroyed = true;
  ++c->gameObject()->_componentsVersion;
  _destroyComponentQueue.push_back(c->id());
  _anyDestroyed = true;
}

void World::NotifyGone(Component* c) {
  auto* b = dynamic_cast<Behaviour*>(c);
  if (!b) return;
  // OnDisable goes only to behaviours whose OnEnable ran, and OnDestroy only to those that woke.
  if (b->_enableNotified) {
    b->_enableNotified = false;
    b->OnDisable();
  }
  if (b->_awoken) b->OnDestroy();
}

void World::DestroyNow(GameObject* go) {
  // Set before the callbacks, so a nested DestroyImmediate on this object returns at once.
  // Components are notified before those of the children, but systems hear of the children first,
  // because the recursion comes before their call.
  go->_finished = true;
  for (size_t i = 0; i < go->_components.size(); ++i) NotifyGone(go->_components[i].get());
  for (size_t i = 0; i < go->transform()->children().size(); ++i)
    DestroyNow(go->transform()->children()[i]->gameObject());
  ForEachSystem([go](WorldSystem* s) { s->OnDestroyObject(go); });
}

void World::ReleaseFinished() {
  // Objects whose teardown ran leave the lists, but never while a walk is
  // under way: it would skip the entry behind each removed one.
  if (_walking > 0) {
    _releasePending = true;
    return;
  }
  _releasePending = false;
  // Must come before the objects are erased: this list holds plain pointers to components the
  // objects own, and the test reads through them.
  std::erase_if(_behaviours, [](Behaviour* b) { return b->_destroyed; });
  std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o->_finished; });
}

void World::DestroyImmediate(GameObject* go) {
  if (!go || go->_finished) return;
  // The object may already be marked and queued by Destroy. It is torn down now all the same, and
  // EndFrame later skips its id.
  if (!go->_destroyed) MarkDestroyed(go);
  DestroyNow(go);
  if (Transform* p = go->transform()->parent()) std::erase(p->_children, go->transform());
  go->transform()->_parent = nullptr;
  _anyDestroyed = true;
  ReleaseFinished();
}

void World::EndFrame() {
  // Callbacks of destroyed objects may destroy more; drain both queues.
  while (!_destroyQueue.empty() || !_destroyComponentQueue.empty()) {
    // Taking the queue into a local lets callbacks queue more destruction without disturbing this
    // loop; the outer loop picks those up in its next round.
    auto queue = std::move(_destroyQueue);
    _destroyQueue.clear();
    for (ObjectId id : queue) {
      auto* go = static_cast<GameObject*>(Object::Resolve(id));
      if (!go || go->_finished) continue;  // torn down at once meanwhile
      DestroyNow(go);
      // A parent that is being destroyed too keeps its child list as it is, since it goes away as
      // a whole.
      if (Transform* p = go->transform()->parent(); p && !p->gameObject()->_destroyed)
        std::erase(p->_children, go->transform());
    }
    auto comps = std::move(_destroyComponentQueue);
    _destroyComponentQueue.clear();
    // If the object was torn down already, DestroyNow has notified this component, so it is
    // skipped.
    for (ObjectId id : comps)
      if (auto* c = static_cast<Component*>(Object::Resolve(id)); c && !c->gameObject()->_finished) NotifyGone(c);
  }
  if (_anyDestroyed) {
    _anyDestroyed = false;
    std::erase_if(_behaviours, [](Behaviour* b) { return b->_destroyed; });
    for (auto& go : _objects)
      if (!go->_destroyed)
        std::erase_if(go->_components, [](const std::unique_ptr<Component>& c) { return c->_destroyed; });
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o->_destroyed; });
    _releasePending = false;
  }
  ForEachSystem([](WorldSystem* s) { s->EndFrame(); });
  if (!_endOfFrame.empty()) {
    // Callbacks registered by these callbacks land in the emptied member list and run at the next
    // EndFrame.
    auto fns = std::move(_endOfFrame);
    _endOfFrame.clear();
    for (auto& fn : fns) fn();
  }
}

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  // The whole tree moves, starting from its root, even when a child is passed in. Scene unloading
  // picks roots by scene, so the tree then survives it.
  GameObject* root = go->transform()->root()->gameObject();
  std::vector<Transform*> stack{root->transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->_scene = _persistent;
    for (Transform* c : t->children()) stack.push_back(c);
  }
}

void World::Reset() {
  // Teardown callbacks may create objects (a singleton asked for while its
  // scene goes): those go in a later round. A few rounds end any chain.
  for (int round = 0; round < 8 && !_objects.empty(); ++round) {
    // Moved out so that objects created by teardown callbacks collect in the emptied list and form
    // the next round.
    auto doomed = std::move(_objects);
    _objects.clear();
    for (auto& go : doomed) MarkDestroyed(go.get());
    for (size_t i = 0; i < doomed.size(); ++i)
      if (!doomed[i]->transform()->parent()) DestroyNow(doomed[i].get());
    std::erase_if(_behaviours, [](Behaviour* b) { return b->_destroyed; });
    while (!doomed.empty()) doomed.pop_back();
  }
  // Whatever the eighth round still left is dropped here without teardown callbacks.
  _objects.clear();
  _pendingStart.clear();
  _destroyQueue.clear();
  _destroyComponentQueue.clear();
  _endOfFrame.clear();
  _behaviours.clear();
  _scenes.clear();
  _persistent = CreateScene("DontDestroyOnLoad");
  _persistent->_persistent = true;
  _activeScene = CreateScene("Untitled");
  _awakeSuspended = 0;
  _anyDestroyed = false;
  _releasePending = false;
  _walking = 0;
  // Only the emptied slots go; registered systems stay registered across a reset.
  std::erase(_systems, nullptr);
  _systemsRemoved = false;
}

// ------------------------------------------------------------ systems, scenes, finding

void World::AddSystem(WorldSystem* s) {
  if (std::find(_systems.begin(), _systems.end(), s) == _systems.end()) _systems.push_back(s);
}
void World::RemoveSystem(WorldSystem* s) {
  if (_walking == 0) return (void)std::erase(_systems, s);
  // During a walk the slot is blanked, not erased, so later systems keep their index and none is
  // skipped; EndWalk compacts the list.
  std::replace(_systems.begin(), _systems.end(), s, static_cast<WorldSystem*>(nullptr));
  _systemsRemoved = true;
}

// Inactive objects are not found, and among equal names the first in the list wins.
GameObject* World::Find(const std::string& name) const {
  for (auto& go : _objects)
    if (!go->destroyed() && go->activeInHierarchy() && go->name() == name) return go.get();
  return nullptr;
}

Scene* World::CreateScene(const std::string& name) {
  auto s = std::make_unique<Scene>();
  s->_name = name;
  _scenes.push_back(std::move(s));
  // Scenes are held by pointer, so the result stays valid when the list grows. Names are not
  // checked for duplicates; GetScene returns the earliest match.
  return _scenes.back().get();
}

Scene* World::GetScene(const std::string& name) const {
  for (auto& s : _scenes)
    if (s->_name == name && !s->_persistent) return s.get();
  return nullptr;
}

void World::UnloadSceneImmediate(Scene* s) {
  if (!s || s->_persistent) return;
  // Roots are gathered first because teardown callbacks may change the object list.
  std::vector<GameObject*> roots;
  s->GetRootGameObjects(roots);
  for (GameObject* go : roots) {
    MarkDestroyed(go);
    DestroyNow(go);
  }
  ReleaseFinished();
  if (_activeScene == s) _activeScene = nullptr;
  std::erase_if(_scenes, [s](const std::unique_ptr<Scene>& p) { return p.get() == s; });
  if (!_activeScene) {
    // There is no early exit, so the last ordinary scene in the list becomes active: with A, B and
    // C loaded, unloading an active A selects C.
    for (auto& other : _scenes)
      if (!other->_persistent) _activeScene = other.get();
    if (!_activeScene) _activeScene = CreateScene("Untitled");
  }
}

uint64_t World::StateHash() const {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    // Xor then multiply per byte, as in FNV-1a, with unsigned wraparound. Order counts, so the
    // same objects in a different list order generally give another hash, and floats are compared
    // by their bits: 0.0 and -0.0 differ.
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  for (auto& go : _objects) {
    if (go->destroyed()) continue;
    mix(go->name().data(), go->name().size());
    bool active = go->activeSelf();
    mix(&active, 1);
    Vector3 p = go->transform()->localPosition();
    Quaternion q = go->transform()->localRotation();
    Vector3 s = go->transform()->localScale();
    mix(&p, sizeof p);
    mix(&q, sizeof q);
    mix(&s, sizeof s);
  }
  return h;
}

}  // namespace engine
