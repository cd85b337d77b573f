#pragma once
// The heroine's bullet: what happens when it touches something. Enemy damage
// with the distance, flying/ground and instant-kill talents and head shots;
// bouncing on to the next enemy, piercing, bouncing off walls; an element
// coloured visual and break effect.

#include <array>
#include <vector>

#include "engine/core/Curve.h"
#include "game/data/TableBase.h"
#include "game/player/Bullet.h"

namespace engine {
class TrailRenderer;
}

namespace pomra {

class PlayerParams;

class PlayerBullet : public Bullet {
  ENGINE_COMPONENT(PlayerBullet)
 public:
  static constexpr float RANGE_BONUS_DISTANCE_MIN = 5.0f;
  static constexpr float RANGE_BONUS_DISTANCE_MAX = 10.0f;
  static constexpr float CHECK_POS = 100.0f;
  static constexpr int MAX_BOUNCE_ENEMY_NUM = 2;
  static constexpr float DECAY_RATE_PIERCE = 0.3f;
  static constexpr float DECAY_RATE_BOUNCE = 0.35f;
  static constexpr int HEAD_SHOT_DAMAGE = 9999;
  static constexpr engine::Vector3 INVALID_POS{-1, -1, -1};
  // Layers of the line of sight to an enemy: enemies, flying enemies, walls.
  static constexpr uint32_t SIGHT_LAYER_MASK = 7680;

  // The visual of each element; ElementType::Max is the all-element one.
  struct ObjEntry : KeyAndValue<ElementType, engine::Ref<engine::GameObject>> {};
  using Table = TableBase<ElementType, engine::Ref<engine::GameObject>, ObjEntry>;
  // The trail colour of each element's shot; an element not listed keeps the
  // plain shot's.
  struct TrailColorEntry : KeyAndValue<ElementType, engine::Color> {};
  using TrailColorTable = TableBase<ElementType, engine::Color, TrailColorEntry>;

  void Serialize(engine::Archive& ar) override;
  void Initialize() override;
  void OnPop() override;
  void OnHit(engine::GameObject* obj) override;

  // The rules of a hit, apart from any object so they can be checked alone.
  static int DecayBounce(int damage);
  static int DecayPierce(int damage);
  // Linear from no bonus at 5 units to the talent's full percentage at 10.
  static int RangeBonus(int damage, float distance, int talentValue);
  // The visual an element set shows: all four (or none given) the all-element
  // one, otherwise the last element carried.
  static ElementType VisualKey(ElementTypes elements);

  ElementType BreakEffectType() const { return _breakEffectType; }
  const engine::TrailRenderer* Trail() const { return _trail; }
  int BounceEnemyCount() const { return _bounceEnemyCount; }
  int BounceWallCount() const { return _bounceWallCount; }

 protected:
  void BulletUpdate(float dt) override;
  void UpdateHoming() override;
  void OnSetParam() override;
  void OnFire() override;

 private:
  // True: the bullet flies on.
  bool HitEnemy(EnemyBase* enemy);
  bool HitWall(engine::GameObject* obj);
  bool HitEnemyObject(engine::GameObject* obj);
  // The object first met by the horizontal ray from the emit point through the bullet.
  engine::GameObject* RayCheck();
  // The object first met looking from the last position toward the enemy.
  engine::GameObject* RayCheckFromBullet(engine::Vector3 target);
  void End(bool withEffect);
  void PlayBreakEffect(engine::Vector3 position);
  void PlayShake(bool isCritical);
  int FixSpecialAttack(EnemyBase* enemy, int damage) const;
  int FixRangeBonus(EnemyBase* enemy, int damage) const;
  bool LotteryCriticalHitman(EnemyBase* enemy) const;
  bool IsHit(EnemyBase* enemy) const;
  static bool IsIgnored(const engine::GameObject* obj);

  engine::AnimationCurve _homingCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  Table _objTable;
  // A phone shows a shot a few pixels wide: an element shot's trail takes its
  // element's colour and this width at the gun, so fire, ice, thunder and air
  // read apart in flight. Only the look changes; the hit sphere stays.
  TrailColorTable _trailColorTable;
  float _elementTrailWidth = 0.3f;
  std::array<engine::Ref<engine::GameObject>, static_cast<size_t>(ElementType::Max) + 1> _bulletObjDic{};
  int _bounceEnemyCount = 0;
  int _bounceWallCount = 0;
  engine::Vector3 _prevPos = INVALID_POS;
  engine::Vector3 _nowvPos = INVALID_POS;
  std::vector<EnemyBase*> _hitEnemys;
  engine::Ref<engine::GameObject> _prevHitWall;
  ElementType _breakEffectType = ElementType::None;
  engine::TrailRenderer* _trail = nullptr;  // cached from _trailEffect
  // By ElementType, filled from the table when the bullet is made.
  std::array<engine::Color, static_cast<size_t>(ElementType::Max) + 1> _trailColors{};
  float _plainTrailWidth = 0;
};

}  // namespace pomra
