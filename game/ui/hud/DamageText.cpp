/*
 * Runs a pooled number from pop to push. OnPop resets the state, then SetDamage, SetMiss or
 * SetHeal fills in text, colour and scale through Show, and Update follows the bar while counting
 * down. On expiry the bar is told first and the object goes back to DamageTextPool last.
 */
#include "game/ui/hud/DamageText.h"

#include <charconv>
#include <cstring>

#include "engine/core/Time.h"
#include "game/ui/hud/DamageTextPool.h"
#include "game/ui/hud/HPBar.h"

namespace pomra {

namespace {
const std::string kEmpty;

// "<b>" number "</b>", "+" number or the number alone, without allocating.
size_t FormatNumber(char* out, size_t size, const char* prefix, int value, const char* suffix) {
  // No terminator is written, so callers pass one byte less than their buffer and add it
  // themselves. The longest result, a critical with an 11-character int, takes 3 + 11 + 4 = 18
  // characters.
  size_t n = std::strlen(prefix);
  std::memcpy(out, prefix, n);
  auto res = std::to_chars(out + n, out + size, value);
  n = static_cast<size_t>(res.ptr - out);
  const size_t s = std::strlen(suffix);
  std::memcpy(out + n, suffix, s);
  return n + s;
}
}  // namespace

void DamageText::Initialize() {
  _rectTransform = gameObject()->GetComponent<engine::ui::RectTransform>();
  // Numbers first shown in the fight find their storage ready.
  if (engine::ui::Text* t = _text.get()) {
    t->text.reserve(24);
    t->ReserveLayout(24);
  }
}

void DamageText::OnPop() {
  PoolingObject::OnPop();
  // SetMiss and SetHeal set neither callback nor offset, so leftovers from an earlier damage
  // number must go here.
  _onPushDamageText = nullptr;
  _time = _duration;
  _yOffset = 0;
}

const std::string& DamageText::Text() const {
  engine::ui::Text* t = _text.get();
  return t ? t->text : kEmpty;
}

void DamageText::Show(HPBar* hpBar, const char* text, float scale, engine::Color color) {
  _hpBar = hpBar;
  if (engine::ui::Text* t = _text.get()) {
    t->text.assign(text);
    t->color = color;
  }
  transform()->set_localScale({scale, scale, scale});
  UpdatePosition();
}

void DamageText::SetDamage(HPBar* hpBar, float offset, int damage, bool isCritical,
                           std::function<void(DamageText*)> onPush) {
  char buf[32];
  const size_t n = FormatNumber(buf, sizeof(buf) - 1, isCritical ? "<b>" : "", damage, isCritical ? "</b>" : "");
  buf[n] = '\0';
  _onPushDamageText = std::move(onPush);
  // Set before Show, which already places the text using this offset: a slot of 40 puts it 50 + 40
  // = 90 units above the bar.
  _yOffset = offset;
  Show(hpBar, buf, isCritical ? _criticalScale : 1.0f, isCritical ? _criticalColor : _normalColor);
}

void DamageText::SetMiss(HPBar* hpBar) { Show(hpBar, "MISS", 1.0f, _missColor); }

void DamageText::SetHeal(HPBar* hpBar, int heal) {
  char buf[32];
  const size_t n = FormatNumber(buf, sizeof(buf) - 1, "+", heal, "");
  buf[n] = '\0';
  Show(hpBar, buf, 1.0f, _healColor);
}

void DamageText::UpdatePosition() {
  // A number whose bar is gone stays where it was until it expires.
  HPBar* bar = _hpBar.get();
  if (!bar || !_rectTransform) return;
  const engine::Vector2 p = bar->CanvasPosition();
  _rectTransform->anchoredPosition = {p.x, p.y + START_Y + _yOffset};
}

void DamageText::Update() {
  UpdatePosition();
  _time -= engine::Time::deltaTime();
  if (_time >= 0) return;
  // The bar that keeps count of this number may have gone before it.
  auto onPush = std::move(_onPushDamageText);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly.
  _onPushDamageText = nullptr;
  if (onPush && _hpBar) onPush(this);
  _hpBar = nullptr;
  // Comes last, since the pool may hand this object out again once it is back.
  DamageTextPool::Push(this);
}

}  // namespace pomra
