#pragma once
// A drone's instant laser: it strikes the first enemy on the line to the
// nearest one at once, then shows a beam that swells and fades.

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/fx/LineRendererComponent.h"
#include "game/frame/Enums.h"

namespace pomra {

class Laser : public engine::Behaviour {
  ENGINE_COMPONENT(Laser)
 public:
  // Layers the beam looks through: enemies, flying enemies, walls.
  static constexpr uint32_t SIGHT_LAYER_MASK = 7680;
  static constexpr float RAY_HEIGHT = 0.5f;
  static constexpr float OWNER_HEIGHT = 0.94f;

  void Serialize(engine::Archive& ar) override;

  void Initialize(engine::Transform* owner);
  void SetOwner(engine::Transform* owner) { _owner = owner; }
  // False when no enemy can be reached (none, or a wall in the way).
  bool Fire(int damage, ElementType elem);
  // Advances the beam and keeps it between its owner and the target.
  void OnUpdate();

  bool IsFire() const { return _isFire; }
  engine::Transform* Target() const { return _target.get(); }
  float Width() const { return _width; }

 private:
  void SetWidth(float width);
  void SetColor(ElementType elem);
  void ShowLine(bool show);

  bool _isFire = false;
  engine::Ref<engine::LineRenderer> _render;
  float _maxWidth = 0.2f;
  float _animTime = 0.5f;  // seconds to swell, and again to fade
  float _offsetY = 0.2f;
  engine::Ref<engine::Transform> _target;
  engine::Ref<engine::Transform> _owner;
  std::array<ElementType, 1> _elemTypes{};
  float _fireTime = 0;
  float _width = 0;
};

}  // namespace pomra
