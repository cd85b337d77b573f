#include "game/player/PlayerStageQuery.h"

#include "engine/core/GameObject.h"

namespace pomra {

namespace {

// The running stage. Until a stage runs every answer is "none".
class RunningStage final : public PlayerStageQuery::Provider {
 public:
  bool HasStage() const override { return false; }
  int Chapter() const override { return 0; }
  int Area() const override { return 0; }
  bool IsBossFloor() const override { return false; }
  engine::Transform* StageTransform() const override { return nullptr; }
  float EnemyBulletSpeedRate() const override { return 1.0f; }
  void SetEnemyBulletSpeedRate(float) override {}
  void PlayShake(bool) override {}
  std::span<EnemyBase* const> Enemys() const override { return {}; }
  EnemyBase* FindNearestEnemy(std::span<EnemyBase* const>) const override { return nullptr; }
  EnemyBase* EnemyOf(engine::GameObject*) const override { return nullptr; }
  IHPHolder* HpOf(EnemyBase*) const override { return nullptr; }
  bool IsBoss(EnemyBase*) const override { return false; }
  PlayerStageQuery::MoveStyle MoveStyleOf(EnemyBase*) const override { return PlayerStageQuery::MoveStyle::None; }
  engine::Transform* PlayerTransform() const override { return nullptr; }
  PlayerParams* GetPlayerParams() const override { return nullptr; }
  bool IsPlayerPlaying() const override { return false; }
};

}  // namespace

PlayerStageQuery::Provider& PlayerStageQuery::Get() {
  static RunningStage running;
  return _provider ? *_provider : running;
}

engine::GameObject* PlayerStageQuery::PlayerObject() {
  engine::Transform* t = PlayerTransform();
  return t ? t->gameObject() : nullptr;
}

}  // namespace pomra
