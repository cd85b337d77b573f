/*
 * Awake records the authored light colour and pulse scale, and must run before Init or OpenGate
 * because both lead back to those values. OpenGate starts a looping tween that moves just
 * _pulseRate; SetPulseRate derives the light colour and the pulse scale from it.
 */
#include "game/stage/GoalObject.h"

namespace pomra {

void GoalObject::Serialize(engine::Archive& ar) {
  ar("_effect", _effect)("_light", _light)("_lightDuration", _lightDuration)("_trigger", _trigger)(
      "_checkDistance", _checkDistance)("_navMeshObstacle", _navMeshObstacle)("_fenceCollision", _fenceCollision)(
      "_gates", _gates)("_pulse", _pulse)("_pulseScaleMin", _pulseScaleMin)("_pulseScaleMax", _pulseScaleMax);
}

// Falls back to the goal's own transform when no trigger is set.
engine::Transform* GoalObject::TriigerTarget() const {
  engine::GameObject* t = _trigger.get();
  return t ? t->transform() : transform();
}

engine::Color GoalObject::LightColor() const {
  engine::Light* l = _light.get();
  return l ? l->color : engine::Color::black();
}

void GoalObject::SetLightColor(engine::Color c) {
  if (engine::Light* l = _light.get()) l->color = c;
}

// The authored look, noted once: Init darkens the light and may run again.
void GoalObject::Awake() {
  if (engine::GameObject* p = _pulse.get()) _pulseBaseScale = p->transform()->localScale();
  if (engine::Light* l = _light.get()) _defaultLightColor = l->color;
}

// One clock for the light and the pillar, so the two breathe together.
void GoalObject::SetPulseRate(float rate) {
  _pulseRate = rate;
  // The light swings between half and full authored colour: a channel of 0.8 runs from 0.4 to 0.8,
  // so an open goal does not go dark.
  SetLightColor(engine::Color::Lerp(engine::Color::Lerp(engine::Color::black(), _defaultLightColor, 0.5f),
                                    _defaultLightColor, rate));
  if (engine::GameObject* p = _pulse.get()) {
    // With the default limits, rate 0.5 gives 0.975 across and 1.075 up. Both factors multiply the
    // recorded base scale, not the current one, so repeated calls do not add up.
    const float across = _pulseScaleMin + (_pulseScaleMax - _pulseScaleMin) * rate;
    const float up = 1.0f + (_pulseScaleMax - 1.0f) * rate;
    p->transform()->set_localScale(
        {_pulseBaseScale.x * across, _pulseBaseScale.y * up, _pulseBaseScale.z * across});
  }
}

void GoalObject::Init() {
  _isOpen = false;
  // Killed before the resets, since a running tween would write its own colour and scale over
  // them.
  _lightTween.Kill();
  if (engine::GameObject* p = _pulse.get()) p->transform()->set_localScale(_pulseBaseScale);
  _pulseRate = 0;
  if (engine::Light* l = _light.get()) l->color = engine::Color::black();
  if (engine::GameObject* e = _effect.get()) e->SetActive(false);
}

void GoalObject::OpenGate() {
  _isOpen = true;
  if (engine::NavMeshObstacle* o = _navMeshObstacle.get()) o->set_enabled(false);
  if (engine::Collider* c = _fenceCollision.get()) c->set_enabled(false);
  if (_light.get() || _pulse.get()) {
    SetPulseRate(0);
    // Opening twice must not leave two tweens driving the same rate.
    _lightTween.Kill();
    // Yoyo reverses on every loop, so a full breath takes twice _lightDuration: 1 second at the
    // default 0.5.
    _lightTween = engine::Tweens::To([this] { return _pulseRate; }, [this](float r) { SetPulseRate(r); }, 1.0f,
                                     _lightDuration)
                      .SetLoops(-1, engine::LoopType::Yoyo)
                      .SetTarget(this);
  }
  if (engine::GameObject* e = _effect.get()) e->SetActive(true);
  for (auto& gate : _gates)
    if (engine::Animator* a = gate.get()) a->SetTrigger("Clear");
}

}  // namespace pomra
