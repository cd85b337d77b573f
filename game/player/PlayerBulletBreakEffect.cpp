/*
 * Shows one element's burst and gives itself back when its time is up. Set switches the object on
 * and starts the clock that Update advances; Return then goes through the pool, or straight to
 * OnPush when there is none.
 */
#include "game/player/PlayerBulletBreakEffect.h"

#include "engine/core/Time.h"
#include "game/player/PlayerBulletPool.h"

namespace pomra {

void PlayerBulletBreakEffect::Serialize(engine::Archive& ar) {
  ar("_effectLifeTime", _effectLifeTime)("_objTable", _objTable);
}

void PlayerBulletBreakEffect::Initialize() {
  for (const auto& entry : _objTable.GetList()) {
    auto i = static_cast<size_t>(entry.Key);
    if (i < _effectDic.size()) _effectDic[i] = entry.Value.get();
  }
  // All start hidden, because Set switches on its own object and hides no other.
  for (auto& obj : _effectDic)
    if (obj) obj->SetActive(false);
}

void PlayerBulletBreakEffect::Set(ElementType elem, engine::Vector3 position) {
  auto i = static_cast<size_t>(elem);
  engine::GameObject* obj = i < _effectDic.size() ? _effectDic[i].get() : nullptr;
  if (!obj) {
    Return();
    return;
  }
  transform()->set_position(position);
  obj->SetActive(true);
  _time = 0;
  _playing = true;
}

void PlayerBulletBreakEffect::Update() {
  if (!_playing) return;
  _time += engine::Time::deltaTime();
  if (_time > _effectLifeTime) Return();
}

void PlayerBulletBreakEffect::Return() {
  _playing = false;
  if (PlayerBulletBreakEffectPool::HasInstance())
    PlayerBulletBreakEffectPool::Push(this);
  else
    OnPush();
}

void PlayerBulletBreakEffect::OnPush() {
  _playing = false;
  _time = 0;
  for (auto& obj : _effectDic)
    if (engine::GameObject* o = obj.get()) o->SetActive(false);
  // The base version runs only with a pool transform set; otherwise hiding the object is enough.
  if (_poolTranform)
    PoolingObject::OnPush();
  else
    gameObject()->SetActive(false);
}

}  // namespace pomra
