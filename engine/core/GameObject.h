#pragma once
// A node of the scene: name, tag, layer, activity, a Transform and components.
// Created and destroyed through World (engine/core/World.h).

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Tag.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& name() const { return _name; }
  void set_name(std::string n) { _name = std::move(n); }
  const std::string& tag() const { return _tag.name(); }
  Tag tagId() const { return _tag; }
  void set_tag(const std::string& t) { _tag = Tag(t); }
  void set_tag(Tag t) { _tag = t; }
  bool CompareTag(const std::string& t) const { return _tag.name() == t; }
  bool CompareTag(Tag t) const { return _tag == t; }  // the one to use per hit or step
  int layer() const { return _layer; }
  void set_layer(int l) { _layer = l; }

  bool activeSelf() const { return _activeSelf; }
  // Kept up to date on activation and parent changes: every pass asks it of
  // every behaviour, so it is never worked out from the parent chain there.
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  Transform* transform() const { return _transform; }
  Scene* scene() const { return _scene; }
  // Counts up with every object made: "creation order" where lists are kept
  // by something else (registries) and ties must still fall the same way.
  uint64_t creationIndex() const { return _creationIndex; }
  bool destroyed() const { return _destroyed; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  // The first component of type T (or a subclass), or null.
  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
  }
  // Depth first over this object and its descendants.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
  // Counts up whenever a component is added or destroyed: a look-up of
  // components kept while this stays the same is still what GetComponent gives.
  uint32_t componentsVersion() const { return _componentsVersion; }

 private:
  friend class World;
  friend class Transform;
  friend class DocumentBuilder;
  friend class TemplateCopier;
  void AttachComponent(std::unique_ptr<Component> c);
  // Recomputes the cached hierarchy activity here and below, from the parent's.
  void RefreshActiveInHierarchy();

  std::string _name;
  Tag _tag;  // "Untagged"
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  uint64_t _creationIndex = 0;
  bool _destroyed = false;
  bool _finished = false;  // its teardown callbacks have run; the world may free it
  Transform* _transform = nullptr;
  Scene* _scene = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
  uint32_t _componentsVersion = 0;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* child : _transform->children())
    if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  GetComponents(out);
  for (Transform* child : _transform->children()) child->gameObject()->GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (Transform* t = _transform; t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

// True while `id` names an object that exists and is not marked for
// destruction (routines and tweens stop with their owner or target).
inline bool IsLiveObject(ObjectId id) {
  Object* o = Object::Resolve(id);
  if (!o) return false;
  if (auto* c = dynamic_cast<Component*>(o)) return !c->destroyed();
  if (auto* g = dynamic_cast<GameObject*>(o)) return !g->destroyed();
  return true;
}

}  // namespace engine

// Ref<T> needs GameObject complete to bind; it includes this header itself.
#include "engine/core/Ref.h"
