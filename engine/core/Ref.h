#pragma once
// Ref<T>: a generation-checked reference to a GameObject or component. It
// answers honestly whether its target still exists, so routines, tweens and
// pooled objects can hold one across frames.

#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Set(target); }
  Ref& operator=(T* target) {
    Set(target);
    return *this;
  }

  T* get() const { return static_cast<T*>(Object::Resolve(_id)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return _id == o._id; }
  bool operator==(const T* p) const { return get() == p; }

  bool Bind(Object* target) override;
  const char* ExpectedType() const override {
    if constexpr (requires { T::kTypeName; }) return T::kTypeName;
    return "GameObject";
  }

 private:
  void Set(T* target) { _id = target ? static_cast<Object*>(target)->id() : ObjectId{}; }
};

}  // namespace engine

// Bind() looks into GameObject; defined here so every user of Ref has it.
#include "engine/core/GameObject.h"

namespace engine {
template <class T>
bool Ref<T>::Bind(Object* target) {
  if constexpr (std::is_same_v<T, GameObject>) {
    if (auto* go = dynamic_cast<GameObject*>(target)) return Set(go), true;
    if (auto* c = dynamic_cast<Component*>(target)) return Set(c->gameObject()), true;
  } else {
    if (auto* t = dynamic_cast<T*>(target)) return Set(t), true;
    if (auto* go = dynamic_cast<GameObject*>(target))
      if (auto* t = go->GetComponent<T>()) return Set(t), true;
  }
  return false;
}
}  // namespace engine
