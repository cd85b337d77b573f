#pragma once
// Components: the pieces of behaviour and data attached to a GameObject.

#include <string>

#include "engine/core/Archive.h"
#include "engine/core/Object.h"
#include "engine/core/Tag.h"

namespace engine {

class GameObject;
class Transform;

// Gives a component class its registered type name. Put it first in the class body.
#define ENGINE_COMPONENT(Type)                    \
 public:                                          \
  using ComponentClass = Type;                    \
  static constexpr const char* kTypeName = #Type; \
  const char* TypeName() const override { return kTypeName; }

class Component : public Object {
 public:
  virtual const char* TypeName() const = 0;
  GameObject* gameObject() const { return _gameObject; }
  Transform* transform() const;
  const std::string& name() const;
  bool CompareTag(const std::string& tag) const;
  bool CompareTag(Tag tag) const;

  // Members set in scenes and templates, declared once (see Archive.h).
  virtual void Serialize(Archive& ar) {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* _gameObject = nullptr;

 protected:
  // Set by World: the component's coming-to-life step has run.
  bool _awoken = false;
  bool _destroyed = false;  // marked for destruction at the end of the frame
  friend class Behaviour;

 public:
  bool awoken() const { return _awoken; }
  bool destroyed() const { return _destroyed; }
};

}  // namespace engine
