#include "game/player/ShieldComboController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/enemy/EnemyBase.h"
#include "game/frame/GameDefine.h"
#include "game/player/PlayerStageQuery.h"

namespace pomra {

void ShieldComboController::Initialize(PlayerController* player) { _player = player; }

void ShieldComboController::SetEnable(bool enable) {
  if (gameObject()->activeSelf() != enable) gameObject()->SetActive(enable);
}

// The shell keeps its own bearing while she turns.
void ShieldComboController::Update() { transform()->set_rotation(engine::Quaternion::identity()); }

void ShieldComboController::OnCollisionEnter(const engine::Collision& collision) { HitEnemy(collision.gameObject); }

void ShieldComboController::OnTriggerEnter(engine::Collider* other) {
  if (other) HitEnemy(other->gameObject());
}

void ShieldComboController::HitEnemy(engine::GameObject* obj) {
  if (!obj || !obj->CompareTag(Tags::ENEMY)) return;
  // An enemy that runs into the shell is hurt by its own contact damage.
  if (EnemyBase* enemy = PlayerStageQuery::EnemyOf(obj))
    enemy->OnDamage(enemy->HIT_ATTACK, ELEM_EMPTY, false, nullptr, true);
}

}  // namespace pomra
