#include "game/stage/GoalObject.h"

namespace pomra {

void GoalObject::Serialize(engine::Archive& ar) {
  ar("_effect", _effect)("_light", _light)("_lightDuration", _lightDuration)("_trigger", _trigger)(
      "_checkDistance", _checkDistance)("_navMeshObstacle", _navMeshObstacle)("_fenceCollision", _fenceCollision)(
      "_gates", _gates);
}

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

void GoalObject::Init() {
  _isOpen = false;
  _lightTween.Kill();
  if (engine::Light* l = _light.get()) {
    _defaultLightColor = l->color;
    l->color = engine::Color::black();
  }
  if (engine::GameObject* e = _effect.get()) e->SetActive(false);
}

void GoalObject::OpenGate() {
  _isOpen = true;
  if (engine::NavMeshObstacle* o = _navMeshObstacle.get()) o->set_enabled(false);
  if (engine::Collider* c = _fenceCollision.get()) c->set_enabled(false);
  const engine::Color full = _defaultLightColor;
  const engine::Color half = engine::Color::Lerp(engine::Color::black(), full, 0.5f);
  if (_light.get()) {
    SetLightColor(half);
    _lightTween.Kill();
    _lightTween = engine::Tweens::To([this] { return LightColor(); }, [this](engine::Color c) { SetLightColor(c); },
                                     full, _lightDuration)
                      .SetLoops(-1, engine::LoopType::Yoyo)
                      .SetTarget(this);
  }
  if (engine::GameObject* e = _effect.get()) e->SetActive(true);
  for (auto& gate : _gates)
    if (engine::Animator* a = gate.get()) a->SetTrigger("Clear");
}

}  // namespace pomra
