#pragma once
// The base of widgets that take presses (buttons, toggles, sliders): the
// interactable switch, the pressed state with its start time (long presses
// are measured from it), and a colour tint on the target graphic.

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class SelectableTransition { None = 0, ColorTint = 1 };

class Selectable : public UiBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable = true;
  SelectableTransition transition = SelectableTransition::ColorTint;
  Ref<Graphic> targetGraphic;  // default: the graphic on this object
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void Serialize(Archive& ar) override {
    ar("interactable", interactable)("transition", transition)("targetGraphic", targetGraphic)(
        "normalColor", normalColor)("pressedColor", pressedColor)("disabledColor", disabledColor);
  }

  // Interactable, enabled on an active object, and no canvas group above forbids it.
  bool IsInteractable() const;
  void set_interactable(bool v) {
    interactable = v;
    ApplyTint();
  }
  bool isPressed() const { return _pressed; }
  // Time::unscaledTime() at the current press (seconds).
  double pressStartTime() const { return _pressStart; }
  Graphic* graphic() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override { _hovered = true; }
  void OnPointerExit(PointerEventData& e) override { _hovered = false; }
  void OnEnable() override { ApplyTint(); }
  void OnDisable() override;

 protected:
  void ApplyTint();

 private:
  bool _pressed = false;
  bool _hovered = false;
  double _pressStart = 0;
};

}  // namespace engine::ui
