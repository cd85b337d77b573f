#pragma once
// One instance per manager type. Instance() finds the instance in the loaded
// scenes or creates it from "Prefabs/System/<Type>" (or empty when there is no
// such template); a second instance coming to life destroys its own object.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace pomra {

template <class T>
class MonoSingleton : public engine::Behaviour {
 public:
  static T* Instance() {
    if (_instance) return _instance;
    if (T* found = engine::World::Get().FindObjectOfType<T>()) {
      _instance = found;
      return _instance;
    }
    const std::string name = T::kTypeName;
    engine::GameObject* go = nullptr;
    if (auto tmpl = engine::Resources::Load<engine::Template>("Prefabs/System/" + name)) {
      // The copy's own coming-to-life step takes it as the instance.
      go = tmpl->Instantiate();
    } else {
      engine::Log::Debug("create instance : " + name);
      go = engine::World::Get().CreateGameObject(name);
      go->AddComponent<T>();
    }
    if (go) {
      go->transform()->set_localPosition(engine::Vector3::zero());
      go->transform()->set_localScale(engine::Vector3::one());
    }
    return _instance;
  }
  static bool HasInstance() { return _instance != nullptr; }

  // True: the instance survives scene changes.
  virtual bool DontDestroy() const { return false; }

  // Subclasses do their own coming-to-life work first, then call this.
  void Awake() override {
    T* self = static_cast<T*>(this);
    if (!_instance) {
      _instance = engine::World::Get().FindObjectOfType<T>();
      if (!_instance) _instance = self;
    }
    if (_instance != self) {
      engine::Log::Error(std::string("duplicate ") + T::kTypeName + " destroyed: the instance is held by '" +
                         _instance->gameObject()->name() + "'");
      _duplicate = true;
      engine::World::Get().Destroy(gameObject());
      return;
    }
    if (DontDestroy()) engine::World::Get().DontDestroyOnLoad(gameObject());
  }

  void OnDestroy() override {
    if (_duplicate) return;
    OnFinal();
    if (_instance == static_cast<T*>(this)) _instance = nullptr;
  }

 protected:
  virtual void OnFinal() {}
  bool IsDuplicate() const { return _duplicate; }

 private:
  static inline T* _instance = nullptr;
  bool _duplicate = false;
};

}  // namespace pomra
