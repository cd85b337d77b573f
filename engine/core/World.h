#pragma once
// The world: every live GameObject, the loaded scenes, the lifecycle calls and
// deferred destruction. One per process (World::Get()); tests Reset() it.
//
// One frame, as driven by Application:
//   fixed steps (0..n): pending Starts, FixedUpdate, systems' FixedStep (physics)
//   pending Starts, Update, systems' Update (routines, tweens, animation),
//   LateUpdate, systems' LateUpdate (rendering reads the result),
//   end of frame: deferred destruction, scene changes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
 public:
  const std::string& name() const { return _name; }
  bool isLoaded() const { return _loaded; }
  // Root objects in creation order.
  void GetRootGameObjects(std::vector<GameObject*>& out) const;

 private:
  friend class World;
  friend class Scenes;
  std::string _name;
  bool _loaded = true;
  bool _persistent = false;
};

// Engine services hooked into the frame (physics, animation, rendering, ...).
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void FixedStep(float dt) {}
  virtual void Update(float dt) {}      // after behaviours' Update
  virtual void LateUpdate(float dt) {}  // after behaviours' LateUpdate
  virtual void EndFrame() {}
  // An object is about to be destroyed (its components still exist).
  virtual void OnDestroyObject(GameObject* go) {}
};

class World {
 public:
  static World& Get();
  // Destroys everything at once (tests, shutdown); systems stay registered.
  void Reset();

  GameObject* CreateGameObject(const std::string& name = "GameObject", Transform* parent = nullptr);
  // Deferred to the end of the frame; safe from inside any callback.
  void Destroy(GameObject* go);
  void Destroy(Component* c);
  void DestroyImmediate(GameObject* go);
  void DontDestroyOnLoad(GameObject* go);

  // Called by GameObject/Behaviour when activity changes.
  void OnHierarchyActivated(GameObject* go);
  void OnHierarchyDeactivated(GameObject* go);
  void OnBehaviourEnabled(Behaviour* b, bool enabled);
  void OnComponentAdded(Component* c);
  // Runs Awake/OnEnable over a freshly built tree, parents first. Objects
  // built by documents are woken once complete.
  void Awaken(GameObject* root);
  // While suspended (a document is being built), added components wait.
  void SuspendAwake(bool suspended) { _awakeSuspended += suspended ? 1 : -1; }

  // Frame phases, called by Application.
  void FixedStep(float dt);
  void Update(float dt);
  void LateUpdate(float dt);
  void EndFrame();
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

  void AddSystem(WorldSystem* s);
  void RemoveSystem(WorldSystem* s);
  // Runs once at the end of the current frame, after destruction.
  void AtEndOfFrame(std::function<void()> fn) { _endOfFrame.push_back(std::move(fn)); }

  // The first active and enabled component of type T (or a subclass) in any
  // loaded scene, in creation order.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& go : _objects) {
      if (go->destroyed() || (!includeInactive && !go->activeInHierarchy())) continue;
      if (auto* t = go->GetComponent<T>()) {
        if constexpr (std::is_base_of_v<Behaviour, T>)
          if (!includeInactive && !t->enabled()) continue;
        return t;
      }
    }
    return nullptr;
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (auto& go : _objects)
      if (!go->destroyed() && (includeInactive || go->activeInHierarchy())) go->GetComponents(out);
  }
  GameObject* Find(const std::string& name) const;  // an active object by name

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }

  // Scenes.
  Scene* activeScene() const { return _activeScene; }
  void SetActiveScene(Scene* s) { _activeScene = s; }
  Scene* CreateScene(const std::string& name);
  Scene* GetScene(const std::string& name) const;
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return _scenes; }
  // Destroys every object of the scene now and forgets the scene.
  void UnloadSceneImmediate(Scene* s);
  Scene* persistentScene() const { return _persistent; }

  // FNV-1a over every live object's name, activity and world transform, in
  // creation order: changes when a simulation diverges.
  uint64_t StateHash() const;

 private:
  World();
  void RunPendingStarts();
  void WakeComponent(Component* c);
  void DestroyNow(GameObject* go);
  static void NotifyGone(Component* c);
  void MarkDestroyed(GameObject* go);
  template <class Fn>
  void ForEachBehaviour(Fn&& fn);
  template <class Fn>
  void ForEachSystem(Fn&& fn);
  void EndWalk();
  // Drops destroyed behaviours and torn-down objects from the lists, or, while
  // a walk is under way, at its end.
  void ReleaseFinished();

  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<Behaviour*> _behaviours;  // creation order; compacted at end of frame
  std::vector<ObjectId> _pendingStart;
  std::vector<ObjectId> _destroyQueue;
  std::vector<ObjectId> _destroyComponentQueue;
  std::vector<WorldSystem*> _systems;
  std::vector<std::function<void()>> _endOfFrame;
  std::vector<std::unique_ptr<Scene>> _scenes;
  Scene* _activeScene = nullptr;
  Scene* _persistent = nullptr;
  int _awakeSuspended = 0;
  bool _anyDestroyed = false;
  int _walking = 0;  // walks of the behaviour or system lists under way (they nest)
  bool _releasePending = false;
  bool _systemsRemoved = false;
};

}  // namespace engine
