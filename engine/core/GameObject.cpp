#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }
const std::string& Component::name() const { return _gameObject->name(); }
bool Component::CompareTag(const std::string& tag) const { return _gameObject && _gameObject->CompareTag(tag); }

GameObject::GameObject(std::string name) : _name(std::move(name)) {
  auto t = std::make_unique<Transform>();
  _transform = t.get();
  t->_gameObject = this;
  t->_awoken = true;
  _components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = _transform; t; t = t->parent())
    if (!t->gameObject()->_activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  bool parentActive = !_transform->parent() || _transform->parent()->gameObject()->activeInHierarchy();
  _activeSelf = active;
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
