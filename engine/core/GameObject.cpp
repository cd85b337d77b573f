/*
 * Keeps each object's cached hierarchy activity in step with its parent and reports activity,
 * component and enable changes to World. The object's own state is updated first and World is told
 * last, so whatever World does in response already sees the new flags. Components reach their
 * object through the back pointer set when they are attached.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }
const std::string& Component::name() const { return _gameObject->name(); }
bool Component::CompareTag(const std::string& tag) const { return _gameObject && _gameObject->CompareTag(tag); }
bool Component::CompareTag(Tag tag) const { return _gameObject && _gameObject->CompareTag(tag); }

GameObject::GameObject(std::string name) : _name(std::move(name)) {
  static uint64_t made = 0;
  _creationIndex = ++made;
  auto t = std::make_unique<Transform>();
  _transform = t.get();
  t->_gameObject = this;
  t->_awoken = true;
  _components.reserve(2);  // nearly every object gets a component of its own
  // The Transform goes in directly rather than through AttachComponent, so World gets no notice of
  // it and the components version stays 0.
  _components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
  const Transform* p = _transform->parent();
  bool now = _activeSelf && (!p || p->gameObject()->_activeInHierarchy);
  if (now == _activeInHierarchy) return;  // the subtree below follows this one, so it is right too
  _activeInHierarchy = now;
  for (Transform* child : _transform->children()) child->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  bool parentActive = !_transform->parent() || _transform->parent()->gameObject()->activeInHierarchy();
  _activeSelf = active;
  RefreshActiveInHierarchy();
  // Under an inactive parent only the object's own flag has changed; its effective activity was
  // false and stays false, so there is nothing to report.
  if (!parentActive || _destroyed) return;
  if (active)
    World::Get().OnHierarchyActivated(this);
  else
    World::Get().OnHierarchyDeactivated(this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  c->_gameObject = this;
  Component* raw = c.get();
  _components.push_back(std::move(c));
  ++_componentsVersion;
  World::Get().OnComponentAdded(raw);
}

bool Behaviour::isActiveAndEnabled() const {
  return _enabled && !_destroyed && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::set_enabled(bool value) {
  if (_enabled == value) return;
  _enabled = value;
  World::Get().OnBehaviourEnabled(this, value);
}

}  // namespace engine
