/*
 * Finds an enemy, damages it at once and then plays a beam as pure display. Fire aims at the
 * nearest enemy with a horizontal ray and, if that reaches a living enemy, deals the damage,
 * stores the target and starts the beam. OnUpdate then drives the width and end points, so it has
 * to run each frame while a beam is showing.
 */
#include "game/player/Laser.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/frame/Utils.h"
#include "game/player/PlayerStageQuery.h"

namespace pomra {

using engine::Vector3;

void Laser::Serialize(engine::Archive& ar) {
  ar("_render", _render)("_maxWidth", _maxWidth)("_animTime", _animTime)("_offsetY", _offsetY);
}

void Laser::Initialize(engine::Transform* owner) {
  _owner = owner;
  // The line has two points: 0 at the owner and 1 at the target.
  if (engine::LineRenderer* line = _render.get()) line->set_positionCount(2);
  ShowLine(false);
}

void Laser::ShowLine(bool show) {
  if (engine::LineRenderer* line = _render.get()) line->set_enabled(show);
}

void Laser::SetColor(ElementType elem) {
  engine::LineRenderer* line = _render.get();
  if (!line) return;
  engine::Color c = engine::Color::white();
  switch (elem) {
    case ElementType::Fire:
      c = engine::Color::FromHex(0xFF7A2A);
      break;
    case ElementType::Ice:
      c = engine::Color::FromHex(0x7AD8FF);
      break;
    case ElementType::Thunder:
      c = engine::Color::FromHex(0xFFE03A);
      break;
    case ElementType::Air:
      c = engine::Color::FromHex(0x7AFFA0);
      break;
    default:
      break;
  }
  // The beam's core is white toward the target.
  line->set_startColor(c);
  line->set_endColor(engine::Color::Lerp(c, engine::Color::white(), 0.6f));
}

void Laser::SetWidth(float width) {
  _width = width;
  if (engine::LineRenderer* line = _render.get()) {
    line->set_startWidth(width);
    line->set_endWidth(width);
  }
}

bool Laser::Fire(int damage, ElementType elem) {
  EnemyBase* nearest = PlayerStageQuery::FindNearestEnemy();
  engine::Transform* nearestTransform = PlayerStageQuery::TransformOf(nearest);
  if (!nearestTransform) return false;
  Vector3 from = transform()->position();
  // Both ends are taken at one height, so the ray stays level however high the drone or the enemy
  // is.
  from.y = RAY_HEIGHT;
  Vector3 to = nearestTransform->position();
  Vector3 dir{to.x - from.x, 0, to.z - from.z};
  // An enemy directly above or below leaves no horizontal direction to cast along.
  if (dir.sqrMagnitude() < 1e-12f) return false;
  auto hit = engine::Physics::Raycast(from, dir, 100.0f, SIGHT_LAYER_MASK);
  // A wall in front of the enemy is hit first and ends the attempt here.
  if (!hit || !Utils::IsEnemy(hit->gameObject)) return false;
  // The first enemy on the line takes it, which may stand before the nearest.
  EnemyBase* enemy = PlayerStageQuery::EnemyOf(hit->gameObject);
  IHPHolder* hp = PlayerStageQuery::HpOf(enemy);
  // Up to this point nothing has changed, so a failed call leaves a running beam and its target as
  // they were.
  if (!hp || hp->CurrentHp() <= 0) return false;
  _target = hit->gameObject->transform();
  _elemTypes[0] = elem;
  hp->OnDamage(damage, _elemTypes, false, nullptr, true);
  SetColor(elem);
  ShowLine(true);
  SetWidth(0);
  _fireTime = 0;
  _isFire = true;
  return true;
}

void Laser::OnUpdate() {
  if (_isFire) {
    _fireTime += engine::Time::deltaTime();
    // Runs from 0 to 1 while swelling and from 1 to 2 while fading. With _animTime 0.5 and 0.75
    // seconds gone it is 1.5, so the width is half of _maxWidth. An _animTime of 0 gives 2 and
    // ends the beam on its first update.
    float rise = _animTime > 0 ? _fireTime / _animTime : 2.0f;
    SetWidth(_maxWidth * std::clamp(rise <= 1.0f ? rise : 2.0f - rise, 0.0f, 1.0f));
    if (rise >= 2.0f) {
      _isFire = false;
      ShowLine(false);
    }
  }
  engine::Transform* target = _target.get();
  engine::Transform* owner = _owner.get();
  engine::LineRenderer* line = _render.get();
  // Without a target or owner the line keeps its last points, while the width above still
  // animates.
  if (!target || !owner || !line) return;
  line->SetPosition(0, owner->position() + Vector3{0, OWNER_HEIGHT, 0});
  line->SetPosition(1, target->position() + Vector3{0, _offsetY, 0});
}

}  // namespace pomra
