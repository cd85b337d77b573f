// The heroine's automatic attack: the target, the volley schedule of each
// attack cycle and the bullets of a volley.

#include <cmath>

#include "game/audio/AudioManager.h"
#include "game/frame/PomraRandom.h"
#include "game/player/PlayerAttackFormula.h"
#include "game/player/PlayerBulletPool.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerParams.h"
#include "game/player/PlayerStageQuery.h"
#include "game/stage/StageController.h"

namespace pomra {
namespace {

// The voice sounds on the first volley, then on every fifth.
constexpr int32_t VOICE_INTERVAL = 5;

}  // namespace

EnemyBase* PlayerController::GetTargetEnemy() const { return _targetTransform.get() ? _targetEnemy : nullptr; }

void PlayerController::ClearTarget() {
  _targetEnemy = nullptr;
  _targetTransform = nullptr;
}

void PlayerController::UpdateBullet() {
  if (velocity.magnitude() > 0) {
    ClearTarget();
    return;
  }
  // An enemy whose object is gone (a floor unloaded) is no target.
  if (_targetEnemy && !_targetTransform.get()) ClearTarget();
  auto acquire = [this] {
    _targetEnemy = PlayerStageQuery::FindNearestEnemy();
    _targetTransform = PlayerStageQuery::TransformOf(_targetEnemy);
    if (!_targetTransform.get()) _targetEnemy = nullptr;
    return _targetEnemy != nullptr;
  };
  if (!_targetEnemy && !acquire()) return;
  // A living target stays the target even when another comes closer.
  if (!PlayerStageQuery::IsAlive(_targetEnemy) && !acquire()) return;

  PlayMotionPreset(ATTACK_PRESET, false);
  engine::Transform* self = transform();
  self->LookAt(_targetTransform->position());
  engine::Vector3 euler = self->eulerAngles();
  self->set_eulerAngles({0, euler.y, 0});
  if (StageController::HasInstance()) StageController::Instance()->SetTargetMarker(_targetEnemy);

  // Firing waits for the animator to be in the attack cycle.
  if (GetAnimState() != PlayerAnimController::States::Attack) return;
  const float t = std::fmod(GetAnimNormalizedTime(), 1.0f);
  const int32_t level = _playerParams->GetSkillLevel(SkillType::MultiShot);
  const uint32_t fired = PlayerAttackFormula::MultiShotStep(
      t, level, _multiShotNormalizedTime, std::span<bool>(_multiShotFlags.data(), _multiShotFlagCount));
  for (uint32_t bits = fired; bits != 0; bits &= bits - 1) FireBullet(_targetEnemy);
}

void PlayerController::FireBullet(EnemyBase* target) {
  PlayerParams& params = *_playerParams;
  const int r = PomraRandom::Range(0, 100);
  _volleyCritical = params.GetCriticalRate() > static_cast<float>(r);
  _volleyPiercing = params.GetSkillLevel(SkillType::PiercingShot) > 0;
  const PlayerParams::BulletElems& elems = params.GetBulletElemTypes();
  _volleyElems = elems;
  _volleyBounceEnemy = params.GetSkillLevel(SkillType::BounceEnemy);
  _volleyBounceWall = params.GetSkillLevel(SkillType::BounceWall);
  _volleyDamage = PlayerAttackFormula::VolleyDamage(params, _volleyCritical, _volleyElems);
  _volleyHoming = params.IsComboActive(ComboType::AddShotCombo) ? PlayerStageQuery::TransformOf(target) : nullptr;

  engine::Transform* emitters[] = {transform(), _leftLocator.get(), _rightLocator.get()};
  PlayerAttackFormula::ForEachShot(params, [&](PlayerAttackFormula::Emitter emitter, Bullet::Direction direction) {
    engine::Transform* from = emitters[static_cast<int>(emitter)];
    FireBulletInternal(from ? from : transform(), static_cast<int32_t>(direction));
  });
  ++_volleyCount;

  if (AudioManager::HasInstance()) {
    AudioManager* audio = AudioManager::Instance();
    if (PlayerAttackNum <= 0) {
      PlayerAttackNum = VOICE_INTERVAL;
      audio->PlaySe(SoundDefine::SeType::PlayerAttackVoice);
    }
    audio->PlaySe(SoundDefine::SeType::PlayerAttack);
  } else if (PlayerAttackNum <= 0) {
    PlayerAttackNum = VOICE_INTERVAL;
  }
  --PlayerAttackNum;
}

void PlayerController::FireBulletInternal(engine::Transform* emitter, int32_t direction) {
  // The stage scene makes the pool when it starts; none is made here in play.
  PlayerBullet* bullet = PlayerBulletPool::HasInstance() ? PlayerBulletPool::Pop() : nullptr;
  if (!bullet) return;  // the pool is spent: this bullet is skipped
  const bool headshot = _playerParams->LotteryHeadShot();
  bullet->SetParam(_volleyDamage, static_cast<Bullet::Direction>(direction), ElementTypes(_volleyElems),
                   _volleyBounceEnemy, _volleyBounceWall, _volleyCritical || headshot, headshot, _volleyPiercing,
                   _onHitEnemy, _volleyHoming);
  bullet->Fire(emitter);
}

}  // namespace pomra
