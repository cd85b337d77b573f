#pragma once
// The few things the heroine's numbers and weapons ask of the running stage,
// the enemies and the heroine herself, in one place. Every answer has a
// sensible value when no stage runs (the home screen): chapter and area 0, no
// boss floor, no enemies, no player. Tests put a stage of their own in front.

#include <cstdint>
#include <span>

#include "engine/core/Math.h"
#include "game/frame/IHPHolder.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace pomra {

class EnemyBase;
class PlayerParams;

class PlayerStageQuery {
 public:
  enum class MoveStyle : int32_t { None = -1, Ground = 0, Sky = 1 };

  struct Provider {
    virtual ~Provider() = default;
    virtual bool HasStage() const = 0;
    virtual int Chapter() const = 0;
    virtual int Area() const = 0;
    virtual bool IsBossFloor() const = 0;
    virtual engine::Transform* StageTransform() const = 0;
    virtual float EnemyBulletSpeedRate() const = 0;
    virtual void SetEnemyBulletSpeedRate(float rate) = 0;
    virtual void PlayShake(bool isCritical) = 0;

    // Enemies (the stage's list; a dead one has CurrentHp() <= 0).
    virtual std::span<EnemyBase* const> Enemys() const = 0;
    virtual EnemyBase* FindNearestEnemy(std::span<EnemyBase* const> ignoreList) const = 0;
    virtual EnemyBase* EnemyOf(engine::GameObject* obj) const = 0;
    virtual IHPHolder* HpOf(EnemyBase* enemy) const = 0;
    virtual bool IsBoss(EnemyBase* enemy) const = 0;
    virtual MoveStyle MoveStyleOf(EnemyBase* enemy) const = 0;

    // The heroine.
    virtual engine::Transform* PlayerTransform() const = 0;
    virtual PlayerParams* GetPlayerParams() const = 0;
    virtual bool IsPlayerPlaying() const = 0;
  };

  // Null puts the running stage back.
  static void SetProvider(Provider* provider) { _provider = provider; }
  static Provider& Get();

  static bool HasStage() { return Get().HasStage(); }
  static int Chapter() { return Get().Chapter(); }
  static int Area() { return Get().Area(); }
  static bool IsBossFloor() { return Get().IsBossFloor(); }
  static engine::Transform* StageTransform() { return Get().StageTransform(); }
  static std::span<EnemyBase* const> Enemys() { return Get().Enemys(); }
  static EnemyBase* FindNearestEnemy(std::span<EnemyBase* const> ignoreList = {}) {
    return Get().FindNearestEnemy(ignoreList);
  }
  static EnemyBase* EnemyOf(engine::GameObject* obj) { return obj ? Get().EnemyOf(obj) : nullptr; }
  static IHPHolder* HpOf(EnemyBase* enemy) { return enemy ? Get().HpOf(enemy) : nullptr; }
  static bool IsAlive(EnemyBase* enemy) {
    IHPHolder* hp = HpOf(enemy);
    return hp && hp->CurrentHp() > 0;
  }
  static engine::Transform* TransformOf(EnemyBase* enemy) {
    IHPHolder* hp = HpOf(enemy);
    return hp ? hp->GetTransform() : nullptr;
  }
  static engine::GameObject* PlayerObject();
  static engine::Transform* PlayerTransform() { return Get().PlayerTransform(); }
  static PlayerParams* GetPlayerParams() { return Get().GetPlayerParams(); }

 private:
  static inline Provider* _provider = nullptr;
};

}  // namespace pomra
