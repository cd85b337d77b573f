#pragma once
// Ref<T>: a generation-checked reference to a GameObject or component. It
// answers honestly whether its target still exists, so routines, tweens and
// pooled objects can hold one across frames.

#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Bind() is defined at the end of GameObject.h; include that header to use Ref.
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
