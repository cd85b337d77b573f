#pragma once
// Pools of objects that come and go many times a second: a fixed stock made
// when the scene starts, lent last-in first-out, never grown. An empty pool
// lends nothing and the caller skips its effect.

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/frame/MonoSingleton.h"
#include "game/frame/ResourceManager.h"

namespace pomra {

class PoolingObject : public engine::Behaviour {
 public:
  void OnCreate(engine::Transform* parent) {
    _cacheTranform = transform();
    _poolTranform = parent;
    Initialize();
  }
  virtual void Initialize() {}
  virtual void OnPop() { gameObject()->SetActive(true); }
  virtual void OnPush() {
    _cacheTranform->SetParent(_poolTranform, false);
    gameObject()->SetActive(false);
  }

 protected:
  engine::Transform* _cacheTranform = nullptr;
  engine::Transform* _poolTranform = nullptr;
};

// Self is the concrete pool (one singleton per pool kind).
template <class T, class Self>
class ObjectPool : public MonoSingleton<Self> {
 public:
  virtual int PoolSize() const { return 100; }

  // Both ask HasInstance first: a pooled object returning itself while its
  // scene is torn down must not build a fresh pool.
  static T* Pop() {
    if (!MonoSingleton<Self>::HasInstance()) return nullptr;
    Self* p = MonoSingleton<Self>::Instance();
    if (p->_generateCount <= 0 || p->_pool.empty()) return nullptr;
    --p->_generateCount;
    T* obj = p->_pool.back();
    p->_pool.pop_back();
    obj->OnPop();
    return obj;
  }

  static void Push(T* obj) {
    if (!obj || !MonoSingleton<Self>::HasInstance()) return;
    MonoSingleton<Self>::Instance()->Return(obj);
  }

  int generateCount() const { return _generateCount; }

  void Awake() override {
    CreatePool();
    MonoSingleton<Self>::Awake();
  }

  void Serialize(engine::Archive& ar) override { ar.AssetPath("_baseTemplate", _baseTemplate); }

 protected:
  void Return(T* obj) {
    ++_generateCount;
    obj->OnPush();
    _pool.push_back(obj);
  }

  void CreatePool() {
    _cacheTranform = this->transform();
    for (T* idle : _pool) engine::World::Get().Destroy(idle->gameObject());
    _pool.clear();
    _generateCount = 0;
    _pool.reserve(static_cast<size_t>(PoolSize()));
    auto tmpl = ResourceManager::Load<engine::Template>(_baseTemplate);
    if (!tmpl) {
      engine::Log::Error(std::string(Self::kTypeName) + ": no template '" + _baseTemplate + "'");
      return;
    }
    for (int i = 0; i < PoolSize(); ++i) {
      T* obj = tmpl->template Instantiate<T>(_cacheTranform);
      if (!obj) return;
      obj->OnCreate(_cacheTranform);
      Return(obj);
    }
  }

  std::string _baseTemplate;  // resource path of the pooled object's template
  std::vector<T*> _pool;
  engine::Transform* _cacheTranform = nullptr;
  int _generateCount = 0;
};

}  // namespace pomra
