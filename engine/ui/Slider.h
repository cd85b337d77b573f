#pragma once
// A value between minValue and maxValue, set by pressing or dragging along
// the slider's rect. The fill stretches from the start to the value; the
// handle sits at the value.

#include "engine/ui/Selectable.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IDragHandler {
  ENGINE_COMPONENT(Slider)
 public:
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  void Serialize(Archive& ar) override {
    Selectable::Serialize(ar);
    ar("minValue", minValue)("maxValue", maxValue)("wholeNumbers", wholeNumbers)("direction", direction)(
        "fillRect", fillRect)("handleRect", handleRect)("value", _value);
  }

  float value() const { return _value; }
  // Clamped (and rounded with wholeNumbers); listeners hear real changes unless `notify` is false.
  void set_value(float v, bool notify = true);
  float normalizedValue() const;
  void set_normalizedValue(float t) { set_value(minValue + (maxValue - minValue) * Mathf::Clamp01(t)); }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void Start() override { UpdateVisuals(); }
  void OnDestroy() override { onValueChanged.RemoveAllListeners(); }

 private:
  void SetFromPointer(Vector2 screenPx);
  void UpdateVisuals();
  float _value = 0;
};

}  // namespace engine::ui
