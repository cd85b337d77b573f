#include "game/player/ShieldComboController.h"

#include "engine/core/GameObject.h"

namespace pomra {

void ShieldComboController::Initialize(PlayerController* player) { _player = player; }

void ShieldComboController::SetEnable(bool enable) { gameObject()->SetActive(enable); }

void ShieldComboController::Update() { transform()->set_rotation(engine::Quaternion::identity()); }

void ShieldComboController::OnCollisionEnter(const engine::Collision&) {}
void ShieldComboController::OnTriggerEnter(engine::Collider*) {}
void ShieldComboController::HitEnemy(engine::GameObject*) {}

}  // namespace pomra
