#pragma once
// The game's button: a click runs its callback and then its click sound; no
// click gets through while the UI is locked, and with several fingers down
// only the first finger clicks. Holding it 0.7 s is a long touch. With
// `_gradingWithChild` its child graphics darken while it is held.

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/audio/SoundDefine.h"

namespace pomra {

class ButtonCommon : public engine::ui::Selectable, public engine::ui::IPointerClickHandler {
  ENGINE_COMPONENT(ButtonCommon)
 public:
  static constexpr float LONG_PRESS_INTERVAL = 0.7f;  // seconds held before a long touch
  // Pointer id of the first finger (the UI and the input number fingers from
  // 1): the one that may click while several are down.
  static constexpr int FIRST_FINGER_ID = 1;

  // Where a click came from and what else touched the screen at the time.
  struct ClickSource {
    int pointerId = 0;
    int touchCount = 0;           // fingers on the screen
    bool pointerIsTouch = false;  // a finger with pointerId is among them
  };

  // The greyed look is ours (SetInteractableWithColor), not the engine's tint.
  ButtonCommon() { transition = engine::ui::SelectableTransition::None; }

  engine::Color NOT_INTERACTABLE{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f};
  std::function<void()> _onClickCallback;
  SoundDefine::SeType _clickSe = SoundDefine::SeType::Button2;
  engine::Ref<engine::ui::Graphic> _text;  // the label, optional
  bool _gradingWithChild = false;
  std::function<void()> _onLongTouchStart;
  std::function<void()> _onLongTouchEnd;
  float pressingSeconds = 0;  // seconds held so far
  bool isEnabledLongPress = true;
  bool isPressing = false;

  void Serialize(engine::Archive& ar) override {
    Selectable::Serialize(ar);
    ar("NOT_INTERACTABLE", NOT_INTERACTABLE)("_clickSe", _clickSe)("_text", _text)("_gradingWithChild",
                                                                                   _gradingWithChild);
  }

  void SetClickCallback(std::function<void()> callback) { _onClickCallback = std::move(callback); }
  void SetInteractableWithColor(bool isInteractable, bool colorOnly, bool allChilds);

  // The event system's calls.
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnPointerClick(engine::ui::PointerEventData& e) override;

  // The same, with the touches given rather than read from the input.
  void Press();
  void Release();
  // True when the click was accepted and the callback ran.
  bool Click(const ClickSource& source);

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Release(bool notify);
  void CacheChildren();
  void SetPressedLook(bool pressed);

  std::vector<engine::Ref<engine::ui::Graphic>> _childCache;
  std::vector<engine::Color> _defaultChildColors;
  bool _childCached = false;
};

}  // namespace pomra
