#pragma once
// A scrolling view: dragging moves `content` inside `viewport` (this
// element's rect when unset), and on release the content glides on with
// its last speed, slowing by `decelerationRate` per second. Clamped
// movement keeps the content covering the viewport; elastic lets it
// overshoot while dragged and springs back; unrestricted does neither.

#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

enum class ScrollMovement { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public UiBehaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IPointerDownHandler {
  ENGINE_COMPONENT(ScrollRect)
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second
  UiEvent<Vector2> onValueChanged;  // normalized position

  void Serialize(Archive& ar) override {
    ar("content", content)("viewport", viewport)("horizontal", horizontal)("vertical", vertical)(
        "movementType", movementType)("elasticity", elasticity)("inertia", inertia)("decelerationRate",
                                                                                    decelerationRate);
  }

  Vector2 velocity() const { return _velocity; }  // canvas units per second
  void set_velocity(Vector2 v) { _velocity = v; }
  void StopMovement() { _velocity = {}; }
  bool dragging() const { return _dragging; }
  // 0..1 per axis: 0 = left / bottom end shown, 1 = right / top end.
  Vector2 normalizedPosition() const;
  void set_normalizedPosition(Vector2 p);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void set_verticalNormalizedPosition(float y) { set_normalizedPosition({normalizedPosition().x, y}); }

  void OnPointerDown(PointerEventData& e) override { StopMovement(); }
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override { _dragging = false; }
  void LateUpdate() override;
  void OnDisable() override {
    _dragging = false;
    _velocity = {};
  }
  void OnDestroy() override { onValueChanged.RemoveAllListeners(); }

 private:
  RectTransform* view() const;
  // Content and viewport bounds in the viewport's local space.
  bool Bounds(Rect& contentBox, Rect& viewBox) const;
  // How far the content must move (with `delta` applied) to be back in bounds.
  Vector2 Offset(Vector2 delta) const;
  void SetContentPosition(Vector2 pos);

  bool _dragging = false;
  Vector2 _pointerStart;  // viewport local
  Vector2 _contentStart;
  Vector2 _velocity;
  Vector2 _prevPosition;
  bool _hasPrev = false;
};

}  // namespace engine::ui
