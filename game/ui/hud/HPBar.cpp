/*
 * Keeps a bar over its holder and spawns the numbers above it. Initialize stores the holder and
 * the starting measures, then LateUpdate repeats UpdateBar each frame until the holder's object
 * disappears. UpdateBar stores the canvas position that each DamageText reads back through
 * CanvasPosition. Damage numbers are also listed here, so that the next one knows how high to
 * stack; misses and heals are not.
 */
#include "game/ui/hud/HPBar.h"

#include <charconv>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/CameraComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/skill/LevelUpAnim.h"
#include "game/ui/hud/DamageTextPool.h"

namespace pomra {

void HPBar::Initialize(engine::Camera* camera, IHPHolder* hpHolder) {
  _targetTransCamera = camera;
  _hpHolder = hpHolder;
  engine::Transform* holderTransform = hpHolder ? hpHolder->GetTransform() : nullptr;
  _holderObject = holderTransform ? holderTransform->gameObject() : nullptr;

  _isDispText = hpHolder && hpHolder->DispHpText();
  if (engine::ui::Text* t = _hpText.get()) t->gameObject()->SetActive(_isDispText);

  _defaultObjects.clear();
  // Only the children present now are collected, so SetVisible leaves any added later alone.
  for (engine::Transform* child : transform()->children()) _defaultObjects.emplace_back(child->gameObject());
  _screenSize = engine::ui::Canvas::ScreenSize();
  _isFlexible = hpHolder && hpHolder->HpBarFlexible();
  if (engine::ui::RectTransform* rt = rectTransform()) _defaultWidth = rt->rect().width;
  // With no holder, -1 fails the test for a positive default in UpdateBar and the width stays
  // fixed.
  _defaultHp = hpHolder ? hpHolder->DefaultMaxHp() : -1;
  _damageTextList.reserve(3);
  _hpString.reserve(16);
  _initialized = true;
  UpdateBar();
}

void HPBar::LateUpdate() {
  if (!_initialized) return;
  // A holder that went away takes its bar with it; nothing of it may be read.
  if (!_holderObject) {
    // Cleared so that any further LateUpdate returns before it touches the holder.
    _initialized = false;
    _hpHolder = nullptr;
    engine::World::Get().Destroy(gameObject());
    return;
  }
  UpdateBar();
}

void HPBar::UpdateBar() {
  engine::ui::RectTransform* rt = rectTransform();
  engine::ui::Canvas* canvas = rt ? rt->canvas() : nullptr;
  if (canvas) canvas = canvas->rootCanvas();
  engine::Transform* target = _hpHolder->GetTransform();
  if (rt && canvas && target && _targetTransCamera) {
    const engine::Vector3 screen = _targetTransCamera->WorldToScreenPoint(target->position());
    const engine::Vector2 size = canvas->size();
    // The camera's screen points start bottom-left; the bar's position starts at the canvas centre.
    const float sx = _screenSize.x > 0 ? screen.x / _screenSize.x : 0.0f;
    const float sy = _screenSize.y > 0 ? screen.y / _screenSize.y : 0.0f;
    // Screen fractions become offsets from the centre: at 0.75 across a canvas 1000 wide, x is 750
    // - 500 = 250. The holder's own height is added to y.
    _canvasPosition = {sx * size.x - size.x * 0.5f, sy * size.y - size.y * 0.5f + _hpHolder->HpBarHight()};
    rt->anchoredPosition = _canvasPosition;
  }

  const int hp = _hpHolder->CurrentHp();
  const int maxHp = _hpHolder->MaxHp();
  if (engine::ui::Slider* slider = _baseSlider.get()) {
    const float ratio = maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f;
    // An empty bar shows no sliver of fill at all.
    const bool empty = std::fabs(ratio) < 1e-6f;
    if (engine::ui::RectTransform* fill = slider->fillRect.get()) fill->gameObject()->SetActive(!empty);
    if (!empty) slider->set_value(ratio, false);
  }
  // _prevHp starts at -1, so a first value of 0 or more is written too; after that the text
  // changes only with the number.
  if (_isDispText && hp != _prevHp) {
    if (engine::ui::Text* t = _hpText.get()) {
      char buf[16];
      auto res = std::to_chars(buf, buf + sizeof(buf), hp);
      _hpString.assign(buf, res.ptr);
      t->text = _hpString;
    }
  }
  if (_isFlexible && maxHp != _prevMaxHp && _defaultHp > 0 && rt) {
    // Scales from the width measured in Initialize, not the current one, so repeated changes do
    // not compound. With width 100 and default 200, a maximum of 300 gives 150.
    rt->SetSizeWithCurrentAnchors(0, _defaultWidth * static_cast<float>(maxHp) / static_cast<float>(_defaultHp));
  }
  _prevMaxHp = maxHp;
  _prevHp = hp;
}

void HPBar::SetVisible(bool visible) {
  for (auto& obj : _defaultObjects)
    if (engine::GameObject* go = obj.get()) go->SetActive(visible);
}

void HPBar::SetDamage(int damage, bool critical) {
  DamageText* text = DamageTextPool::Pop();
  if (!text) return;
  // Counted before this number joins the list, so three in quick succession get 0, 40 and 80.
  const float offset = static_cast<float>(_damageTextList.size()) * DAMAGE_TEXT_OFFSET;
  // Capturing the raw pointer relies on DamageText::Update, which calls back only while its
  // reference to this bar still holds.
  text->SetDamage(this, offset, damage, critical, [this](DamageText* t) { RemoveDamageText(t); });
  _damageTextList.push_back(text);
}

void HPBar::RemoveDamageText(DamageText* text) {
  for (size_t i = 0; i < _damageTextList.size(); ++i) {
    if (_damageTextList[i] == text) {
      // The remaining numbers keep the offsets they were given; only the count for the next one
      // drops.
      _damageTextList.erase(_damageTextList.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

void HPBar::SetMiss() {
  if (DamageText* text = DamageTextPool::Pop()) text->SetMiss(this);
}

void HPBar::SetHeal(int heal) {
  if (DamageText* text = DamageTextPool::Pop()) text->SetHeal(this, heal);
}

void HPBar::PlayLevelUp(std::function<void()> onFinish) {
  if (LevelUpAnim* anim = _levelUp.get()) {
    anim->Play(std::move(onFinish));
  } else if (onFinish) {
    // A bar without the label still lets the level-up go on.
    onFinish();
  }
}

}  // namespace pomra
