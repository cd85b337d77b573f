/*
 * Answers the player code's questions about the stage, its enemies and the heroine by passing them
 * to the running stage. Get chooses the provider: one that has been set, or else the RunningStage
 * here. RunningStage holds no state and looks the stage up on each call, so its answers follow a
 * stage that starts or ends.
 */
#include "game/player/PlayerStageQuery.h"

#include "engine/core/GameObject.h"
#include "game/enemy/EnemyBase.h"
#include "game/player/PlayerController.h"
#include "game/stage/StageCameraController.h"
#include "game/stage/StageController.h"

namespace pomra {

namespace {

// HasInstance is asked first, so Instance is reached only while a stage exists.
StageController* Stage() { return StageController::HasInstance() ? StageController::Instance() : nullptr; }

// The running stage; without one every answer is "none".
class RunningStage final : public PlayerStageQuery::Provider {
 public:
  bool HasStage() const override { return Stage() != nullptr; }
  int Chapter() const override { return Stage() ? StageController::Chapter() : 0; }
  int Area() const override { return Stage() ? StageController::AreaId() : 0; }
  bool IsBossFloor() const override { return Stage() && Stage()->IsBoss(); }
  engine::Transform* StageTransform() const override { return Stage() ? Stage()->transform() : nullptr; }
  // Without a stage the rate is 1, which as a factor leaves bullet speed unchanged.
  float EnemyBulletSpeedRate() const override { return Stage() ? Stage()->EnemyBulletSpeedRate : 1.0f; }
  void SetEnemyBulletSpeedRate(float rate) override {
    if (StageController* s = Stage()) s->EnemyBulletSpeedRate = rate;
  }
  void PlayShake(bool isCritical) override {
    if (StageController* s = Stage())
      if (StageCameraController* camera = s->CameraContrller()) camera->PlayShake(isCritical);
  }
  std::span<EnemyBase* const> Enemys() const override {
    if (StageController* s = Stage()) return s->Enemys();
    return {};
  }
  EnemyBase* FindNearestEnemy(std::span<EnemyBase* const> ignoreList) const override {
    StageController* s = Stage();
    return s ? s->FindNearestEnemy(ignoreList) : nullptr;
  }
  // Every hit asks this, so it reads the card the enemy left on its body
  // when it woke instead of walking the floor's list.
  EnemyBase* EnemyOf(engine::GameObject* obj) const override { return Stage() ? EnemyBase::OfBody(obj) : nullptr; }
  // The enemy is itself the HP holder, so this is a plain conversion to its base, and null stays
  // null.
  IHPHolder* HpOf(EnemyBase* enemy) const override { return enemy; }
  bool IsBoss(EnemyBase* enemy) const override {
    return enemy && enemy->GetEnemyType() == EnemyBase::EnemyType::Boss;
  }
  // enemy must not be null here, whereas IsBoss accepts null and answers false. Styles other than
  // Ground and Sky come out as None.
  PlayerStageQuery::MoveStyle MoveStyleOf(EnemyBase* enemy) const override {
    switch (enemy->GetMoveStyle()) {
      case EnemyBase::MoveStyle::Ground:
        return PlayerStageQuery::MoveStyle::Ground;
      case EnemyBase::MoveStyle::Sky:
        return PlayerStageQuery::MoveStyle::Sky;
    }
    return PlayerStageQuery::MoveStyle::None;
  }
  engine::Transform* PlayerTransform() const override { return Stage() ? Stage()->PlayerTransform() : nullptr; }
  PlayerParams* GetPlayerParams() const override {
    PlayerController* p = Player();
    return p ? p->GetPlayerParams() : nullptr;
  }
  bool IsPlayerPlaying() const override {
    PlayerController* p = Player();
    return p && p->CurrentState() == PlayerController::State::Playing;
  }

 private:
  // Null without a stage or when the stage has no player yet, so the callers above test the result
  // before using it.
  static PlayerController* Player() { return Stage() ? Stage()->GetPlayerController() : nullptr; }
};

}  // namespace

// The fallback is created on the first call and lives until the program ends. _provider is read
// each time, so a replacement takes effect at the next call.
PlayerStageQuery::Provider& PlayerStageQuery::Get() {
  static RunningStage running;
  return _provider ? *_provider : running;
}

engine::GameObject* PlayerStageQuery::PlayerObject() {
  engine::Transform* t = PlayerTransform();
  return t ? t->gameObject() : nullptr;
}

}  // namespace pomra
