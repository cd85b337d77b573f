/*
 * Shows several holders as one gauge, between SetBossHolders and UnSetList. The summed maximum is
 * taken once when the list is set, while current hit points are read again on every Update.
 */
#include "game/ui/hud/BossHpBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace pomra {

void BossHpBar::Init() { gameObject()->SetActive(false); }

void BossHpBar::SetBossHolders(const std::vector<IHPHolder*>& list) {
  gameObject()->SetActive(true);
  _setEnemyList.clear();
  _maxHp = 0;
  for (IHPHolder* h : list) {
    if (!h) continue;
    engine::Transform* t = h->GetTransform();
    _setEnemyList.push_back({h, t ? t->gameObject() : nullptr});
    _maxHp += h->MaxHp();
  }
  _hasList = true;
  Update();
}

void BossHpBar::UnSetList() {
  _setEnemyList.clear();
  _hasList = false;
  gameObject()->SetActive(false);
}

float BossHpBar::Value() const {
  if (_maxHp == 0) return 1.0f;
  int hp = 0;
  // The object is tested before the raw holder pointer is used. With maxima 300 and 100, the first
  // boss gone and the second at 50, the result is 50 / 400 = 0.125.
  for (const Boss& b : _setEnemyList)
    if (b.object) hp += b.holder->CurrentHp() > 0 ? b.holder->CurrentHp() : 0;
  return static_cast<float>(hp) / static_cast<float>(_maxHp);
}

void BossHpBar::Update() {
  if (!_hasList) return;
  engine::ui::Slider* gauge = _gauge.get();
  if (!gauge) return;
  const float v = Value();
  if (engine::ui::RectTransform* fill = gauge->fillRect.get()) fill->gameObject()->SetActive(v > 0.01f);
  gauge->set_value(v, false);
}

}  // namespace pomra
