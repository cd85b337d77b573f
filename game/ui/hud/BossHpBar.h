#pragma once
// One gauge for all the bosses of a boss floor: their hit points together
// over their maxima together.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "game/frame/IHPHolder.h"

namespace pomra {

class EnemyBase;

class BossHpBar : public engine::Behaviour {
  ENGINE_COMPONENT(BossHpBar)
 public:
  void Serialize(engine::Archive& ar) override { ar("_gauge", _gauge); }

  void Init();
  void SetBossEnemyBase(const std::vector<EnemyBase*>& list);
  // The same for any holders (the bosses as what their bars read).
  void SetBossHolders(const std::vector<IHPHolder*>& list);
  void UnSetList();
  void Update() override;

  bool HasList() const { return _hasList; }
  int MaxHp() const { return _maxHp; }
  float Value() const;

  engine::Ref<engine::ui::Slider> _gauge;

 private:
  struct Boss {
    IHPHolder* holder = nullptr;
    engine::Ref<engine::GameObject> object;  // a boss gone from the scene counts as 0
  };
  int _maxHp = 0;
  bool _hasList = false;
  std::vector<Boss> _setEnemyList;
};

}  // namespace pomra
