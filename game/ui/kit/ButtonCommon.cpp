/*
 * Turns pointer events into clicks, long touches and a pressed look. Down and up events lead to
 * Press and Release, and Update counts the time between them. A click takes its own path through
 * OnPointerClick to Click, which decides whether to accept it. Click does not look at the press
 * state, so a long touch does not cancel a click that follows it.
 */
#include "game/ui/kit/ButtonCommon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/audio/AudioManager.h"
#include "game/ui/kit/UILock.h"

namespace pomra {

void ButtonCommon::OnPointerDown(engine::ui::PointerEventData& e) {
  Selectable::OnPointerDown(e);
  Press();
}

void ButtonCommon::OnPointerUp(engine::ui::PointerEventData& e) {
  Selectable::OnPointerUp(e);
  Release();
}

void ButtonCommon::OnPointerClick(engine::ui::PointerEventData& e) {
  ClickSource source;
  source.pointerId = e.pointerId;
  source.touchCount = engine::Input::touchCount();
  for (int i = 0; i < source.touchCount; ++i)
    if (engine::Input::GetTouch(i).pointerId == e.pointerId) source.pointerIsTouch = true;
  Click(source);
}

bool ButtonCommon::Click(const ClickSource& source) {
  if (!IsInteractable()) return false;
  // A second finger landing on another button must not click it as well.
  if (source.touchCount >= 2 && !(source.pointerId == FIRST_FINGER_ID && source.pointerIsTouch)) return false;
  if (UILock::IsLock()) return false;
  if (!_onClickCallback) return false;
  // A copy: the callback may replace itself or destroy the button.
  auto callback = _onClickCallback;
  // Read beforehand, since this object may be gone after the callback; nothing below that call
  // touches a member.
  const SoundDefine::SeType se = _clickSe;
  callback();
  AudioManager::Instance()->PlaySe(se);
  return true;
}

void ButtonCommon::Press() {
  if (!IsInteractable()) return;
  isPressing = true;
  if (_gradingWithChild) SetPressedLook(true);
}

void ButtonCommon::Release() { Release(true); }

// The early return makes a second release harmless: a pointer-up followed by OnDisable notifies
// once. The end callback follows even a tap too short for `_onLongTouchStart` to have run.
void ButtonCommon::Release(bool notify) {
  if (!isPressing) return;
  isPressing = false;
  pressingSeconds = 0;
  isEnabledLongPress = true;
  if (_gradingWithChild) SetPressedLook(false);
  if (notify && _onLongTouchEnd) _onLongTouchEnd();
}

void ButtonCommon::Update() {
  if (!isPressing) return;
  pressingSeconds += engine::Time::deltaTime();
  // The flag limits the start callback to once per press, until Release sets it again. With 0.3 s
  // frames the total passes 0.7 on the third, at 0.9.
  if (isEnabledLongPress && pressingSeconds >= LONG_PRESS_INTERVAL) {
    isEnabledLongPress = false;
    if (_onLongTouchStart) _onLongTouchStart();
  }
}

void ButtonCommon::OnDisable() {
  // A button switched off mid-press is let go, so it does not come back held.
  // One going away says nothing: whoever set its callbacks may be gone too.
  Selectable::OnDisable();
  Release(!destroyed());
}

void ButtonCommon::OnDestroy() { _onClickCallback = nullptr; }

// Fills two lists that share an index, once, when a pressed look is first applied. Colours given
// to the children later are not picked up; release writes the cached ones back.
void ButtonCommon::CacheChildren() {
  if (_childCached) return;
  _childCached = true;
  std::vector<engine::ui::Graphic*> graphics;
  gameObject()->GetComponentsInChildren(graphics, true);
  for (engine::ui::Graphic* g : graphics) {
    _childCache.emplace_back(g);
    _defaultChildColors.push_back(g->color);
  }
}

void ButtonCommon::SetPressedLook(bool pressed) {
  CacheChildren();
  engine::ui::Graphic* own = targetGraphic.get();
  for (size_t i = 0; i < _childCache.size(); ++i) {
    engine::ui::Graphic* g = _childCache[i].get();
    if (!g || g == own) continue;
    const engine::Color& c = _defaultChildColors[i];
    g->color = pressed ? engine::Color{c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1.0f} : c;
  }
}

// With `colorOnly` just the look changes and `Click` accepts or refuses as before. The target
// graphic and the label are coloured even without `allChilds`.
void ButtonCommon::SetInteractableWithColor(bool isInteractable, bool colorOnly, bool allChilds) {
  if (!colorOnly) set_interactable(isInteractable);
  const engine::Color color = isInteractable ? engine::Color::white() : NOT_INTERACTABLE;
  if (allChilds) {
    std::vector<engine::ui::Graphic*> graphics;
    gameObject()->GetComponentsInChildren(graphics, false);
    for (engine::ui::Graphic* g : graphics) g->color = color;
  }
  if (engine::ui::Graphic* g = targetGraphic.get()) g->color = color;
  if (engine::ui::Graphic* t = _text.get()) t->color = color;
}

}  // namespace pomra
