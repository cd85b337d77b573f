#pragma once
// The short burst where a heroine's bullet ends, in the colour of its element.

#include <array>

#include "game/data/TableBase.h"
#include "game/frame/Enums.h"
#include "game/frame/ObjectPool.h"

namespace pomra {

class PlayerBulletBreakEffect : public PoolingObject {
  ENGINE_COMPONENT(PlayerBulletBreakEffect)
 public:
  struct ObjEntry : KeyAndValue<ElementType, engine::Ref<engine::GameObject>> {};
  using Table = TableBase<ElementType, engine::Ref<engine::GameObject>, ObjEntry>;

  void Serialize(engine::Archive& ar) override;
  void Initialize() override;
  void OnPush() override;
  void Update() override;

  // Shows the element's effect at position; without one it goes back at once.
  void Set(ElementType elem, engine::Vector3 position);

 private:
  void Return();

  float _effectLifeTime = 2.0f;  // seconds
  Table _objTable;
  float _time = 0;
  std::array<engine::Ref<engine::GameObject>, static_cast<size_t>(ElementType::Max) + 1> _effectDic{};
  bool _playing = false;
};

}  // namespace pomra
