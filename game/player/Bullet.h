#pragma once
// Every bullet of the game, the heroine's and the enemies': taken from a pool,
// given its parameters, fired from an emitter node, flown by the update loop's
// physics step and returned when it ends. The flight kinds live here; what a
// bullet does when it touches something belongs to the side that fired it.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/frame/IHPHolder.h"
#include "game/frame/IUpdateControl.h"
#include "game/frame/ObjectPool.h"

namespace pomra {

class EnemyBase;

class Bullet : public PoolingObject, public IUpdateControl {
  ENGINE_COMPONENT(Bullet)
 public:
  enum class BulletType : int32_t { Normal = 0, Fire = 1, Sky = 2, Parabola = 3, Homing = 4 };
  enum class Direction : int32_t { Forward = 0, Back = 1, Left = 2, Right = 3, ForwardLeft = 4, ForwardRight = 5 };

  static constexpr float JUMP_HEIGHT = 1.0f;
  static constexpr float POS_Y = 0.6f;
  static constexpr size_t MAX_ELEMENTS = 4;

  using OnEnemyHit = std::function<void(Bullet*, EnemyBase*)>;
  using OnHitCallback = std::function<void(Bullet*)>;

  // The local vector of a direction, not normalised: the diagonals leave at
  // atan(1 / 1.5), about 33.7 degrees, off forward.
  static engine::Vector3 DirectionVector(Direction direction);

  void Serialize(engine::Archive& ar) override;

  virtual void SetBulletType(BulletType type);
  virtual void SetSpeed(float speed) { _speed = speed; }
  virtual void SetDeleteTime(float time) { _deleteTime = time; }
  void SetOffsetSpeed(float offset) { _offsetSpeed = offset; }
  void SetDelayTime(float time) { _delayTime = time; }
  void SetPosY(float y) { _posY = y; }
  void SetScale(engine::Vector3 scale) { _scale = scale; }
  void SetOnHitCallback(OnHitCallback callback) { _onHitCallback = std::move(callback); }

  // elemTypes nullopt keeps the elements of the previous shot.
  void SetParam(int damage, Direction direction, std::optional<ElementTypes> elemTypes, int bounceEnemyLevel,
                int bounceWallLevel, bool critical, bool headshot, bool piercing, OnEnemyHit onEnemyHit,
                engine::Transform* homingTarget);

  void Fire(engine::Transform* parent) { Fire(parent, _direction); }
  // For a parabola dirVector is the target's world position; otherwise a
  // direction in the emitter's local frame.
  void Fire(engine::Transform* parent, engine::Vector3 dirVector);

  // Update loop: physics steps only.
  void RegistManager() override;
  void UnRegistManager() override;
  void OnUpdate() override {}
  void OnFixedUpdate() override;
  void OnPause() override;
  void OnResume() override;

  void Awake() override { _transform = transform(); }
  // Pool life.
  void Initialize() override;
  void OnPop() override;
  void OnPush() override;

  // Physics contacts of the bullet's own colliders.
  void OnTriggerEnter(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnDestroy() override;

  engine::Vector3 Velocity() const { return _velocity; }
  engine::Vector3 EmitPos() const { return _emitPosition; }
  int Damage() const { return _damage; }
  int TakeDamage() const { return _takeDamage; }
  bool IsAlive() const { return _isAlive; }
  BulletType GetBulletType() const { return _bulletType; }
  ElementTypes GetElementTypes() const { return {_elementTypes.data(), _elementCount}; }
  bool IsCritical() const { return _isCritical; }
  bool IsHeadShot() const { return _headShot; }
  bool IsPiercing() const { return _piercing; }
  float Timer() const { return _timer; }
  float Speed() const { return _speed; }
  float DeleteTime() const { return _deleteTime; }

  // The parabola's height at t seconds of a flight of T seconds: it starts
  // and lands at T - 0.9 and peaks at T + 0.1 halfway.
  static float ParabolaHeight(float t, float T);

  // Called when the bullet touches obj (null: the flight ended on its own or
  // the emitter is gone).
  virtual void OnHit(engine::GameObject* obj);

 protected:
  virtual void BulletUpdate(float dt);
  virtual void UpdateHoming();
  virtual void ResetParameter() {}
  virtual void OnSetParam() {}
  // The bullet has just left its emitter.
  virtual void OnFire() {}
  // One homing step with blend factor w toward the target.
  void HomingStep(float w);
  void ParabolaUpdate();
  void LookAheadRay();
  engine::Rigidbody* Body() const { return _rigidbody.get(); }
  void SetBodyVelocity(engine::Vector3 v);

  engine::Ref<engine::MeshRenderer> _renderer;
  float _speed = 30.0f;         // units/s
  float _offsetSpeed = 0.3f;    // units along the firing direction at which it appears
  bool _playRigidBody = false;  // true: moved by its body's velocity
  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<engine::GameObject> _trailEffect;
  bool _piercing = false;
  bool _headShot = false;
  bool _isCritical = false;
  std::array<ElementType, MAX_ELEMENTS> _elementTypes{};
  size_t _elementCount = 0;
  int _damage = 100;
  int _takeDamage = 0;
  engine::Vector3 _direction = engine::Vector3::forward();
  BulletType _bulletType = BulletType::Normal;
  engine::Transform* _transform = nullptr;
  engine::Vector3 _prePos;
  engine::Ref<engine::Collider> _collider;  // enabled near the end of an arc
  engine::Vector3 _velocity;
  engine::Vector3 _scale = engine::Vector3::one();
  OnEnemyHit _onEnemyHit;
  float _timer = 0;
  float _delayTime = 0;
  float _deleteTime = 0;  // the parabola's flight time, seconds
  float _posY = POS_Y;
  int _bounceEnemyLevel = 0;
  int _bounceWallLevel = 0;
  bool _isAlive = false;
  engine::Vector3 _firePos;
  engine::Ref<engine::Transform> _parentTransform;
  bool _hasParent = false;
  engine::Vector3 _emitPosition;  // origin of the wall ray of the heroine's bullets
  engine::Vector3 _initScale = engine::Vector3::one();
  float _homingTime = 0.3f;  // seconds over which homing ramps up
  float _homingRate = 1.0f;
  float _homingTotalTime = 0;
  engine::Ref<engine::Transform> _homingTarget;
  EnemyBase* _homingTargetEnemyBase = nullptr;
  OnHitCallback _onHitCallback;
  bool _registered = false;
};

}  // namespace pomra
