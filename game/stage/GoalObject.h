#pragma once
// The exit of a floor: closed (fence up, light dark) while enemies live,
// opened with light, effect and gate animation when the floor is cleared.
// The stage moves on once the heroine comes within reach of its trigger.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"

namespace pomra {

class GoalObject : public engine::Behaviour {
  ENGINE_COMPONENT(GoalObject)
 public:
  void Serialize(engine::Archive& ar) override;
  void Awake() override;

  void Init();
  void OpenGate();

  engine::Transform* TriigerTarget() const;
  float CheckDistance() const { return _checkDistance; }
  bool IsOpen() const { return _isOpen; }
  engine::Color LightColor() const;

  engine::Ref<engine::GameObject> _effect;
  engine::Ref<engine::Light> _light;
  float _lightDuration = 0.5f;
  engine::Ref<engine::GameObject> _trigger;
  float _checkDistance = 1;
  engine::Ref<engine::NavMeshObstacle> _navMeshObstacle;
  engine::Ref<engine::Collider> _fenceCollision;
  std::vector<engine::Ref<engine::Animator>> _gates;
  // What swells and shrinks with the light while the goal is open (its
  // pillar and ground glow): on bright ground a light alone barely shows,
  // a column that breathes reads at a glance. Scaled between
  // _pulseScaleMin and _pulseScaleMax across, and up to _pulseScaleMax high.
  engine::Ref<engine::GameObject> _pulse;
  float _pulseScaleMin = 0.8f;
  float _pulseScaleMax = 1.15f;

  // 0 at the dim end of a pulse, 1 at the bright end.
  float PulseRate() const { return _pulseRate; }

 private:
  void SetLightColor(engine::Color c);
  void SetPulseRate(float rate);

  engine::Color _defaultLightColor = engine::Color::white();
  engine::TweenRef _lightTween;
  float _pulseRate = 0;
  engine::Vector3 _pulseBaseScale = engine::Vector3::one();
  bool _isOpen = false;
};

}  // namespace pomra
