/*
 * Runs the heroine's weapons without a stage by putting itself in front of PlayerStageQuery, so
 * that code asking for enemies, the player or her params gets this object's answers. Start gathers
 * the targets, builds the params and grants the skills. Update then advances the skill objects and
 * times the volleys, and LateUpdate has the objects follow this transform. A volley takes its
 * bullets from PlayerBulletPool and its counts from the skill levels in the params.
 */
#include "game/player/PlayerWeaponShowcase.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/data/MasterDataManager.h"
#include "game/data/SaveDataManager.h"
#include "game/frame/Utils.h"
#include "game/player/PlayerBulletPool.h"
#include "game/player/PlayerParams.h"

namespace pomra {

namespace {
// The targets stand in for enemies: their handles are the target components.
EnemyBase* Handle(PlayerWeaponTarget* t) { return reinterpret_cast<EnemyBase*>(t); }
// Only for handles made by Handle; a real EnemyBase would be read as the wrong type here.
PlayerWeaponTarget* Target(EnemyBase* e) { return reinterpret_cast<PlayerWeaponTarget*>(e); }
}  // namespace

// Constructor and destructor are defined here, where PlayerParams is complete: the header only
// forward-declares it, and unique_ptr needs the full type to delete it.
PlayerWeaponShowcase::PlayerWeaponShowcase() = default;
PlayerWeaponShowcase::~PlayerWeaponShowcase() = default;

void PlayerWeaponShowcase::Serialize(engine::Archive& ar) {
  ar("_skills", _skills)("_volleyInterval", _volleyInterval)("_targets", _targets);
}

void PlayerWeaponShowcase::Start() {
  // Set before the params and skill objects are built, so a stage query made during their setup is
  // already answered here.
  PlayerStageQuery::SetProvider(this);
  if (engine::Transform* root = _targets.get())
    for (engine::Transform* child : root->children())
      if (auto* t = child->gameObject()->GetComponent<PlayerWeaponTarget>()) _enemys.push_back(Handle(t));
  _stageRoot = engine::World::Get().CreateGameObject("ShowcaseStage")->transform();
  _params = std::make_unique<PlayerParams>(*MasterDataManager::Instance(), SaveDataManager::Data().User);
  _objects.Initialize(_params.get(), _stageRoot);
  // Each entry adds one level, so a skill listed twice ends at level 2. The levels are applied to
  // the objects once, after the last grant.
  for (int s : _skills) _params->AddSkillLevel(static_cast<SkillType>(s), 1);
  _objects.ApplySkillLevel();
  _started = true;
}

// The provider is a static raw pointer; left set, it would dangle once this object is gone.
void PlayerWeaponShowcase::OnDestroy() { PlayerStageQuery::SetProvider(nullptr); }

void PlayerWeaponShowcase::Update() {
  if (!_started) return;
  const float dt = engine::Time::deltaTime();
  _objects.OnUpdate(dt);
  if (_volleyInterval <= 0) return;
  _volleyTimer -= dt;
  if (_volleyTimer > 0) return;
  // The timer starts at 0, so the first update fires at once. Resetting to the full interval drops
  // the overshoot, so a slow frame still gives one volley.
  _volleyTimer = _volleyInterval;
  FireVolley();
}

void PlayerWeaponShowcase::LateUpdate() {
  if (_started) _objects.FollowPlayer(transform()->position());
}

void PlayerWeaponShowcase::Shot(engine::Transform* emitter, int direction) {
  PlayerBullet* b = PlayerBulletPool::Pop();
  // With no bullet from the pool this shot is dropped and the rest of the volley goes on.
  if (!b) return;
  b->SetBulletType(Bullet::BulletType::Normal);
  b->SetParam(_params->GetAttack(false), static_cast<Bullet::Direction>(direction),
              ElementTypes(_params->GetBulletElemTypes()), _params->GetSkillLevel(SkillType::BounceEnemy),
              _params->GetSkillLevel(SkillType::BounceWall), false, false,
              _params->GetSkillLevel(SkillType::PiercingShot) > 0, nullptr, nullptr);
  b->Fire(emitter);
}

void PlayerWeaponShowcase::FireVolley() {
  // The heroine's own volley: forward (one more per level), then the sides,
  // the diagonals and the back, one pair or one bullet per level.
  engine::Transform* self = transform();
  if (EnemyBase* target = FindNearestEnemy({})) {
    engine::Vector3 to = Target(target)->transform()->position() - self->position();
    // Dropping the height keeps her upright, and the length test skips a target straight above or
    // below, which gives no direction to look in.
    to.y = 0;
    if (to.sqrMagnitude() > 1e-6f) self->set_rotation(engine::Quaternion::LookRotation(to));
  }
  // Levels of forward 2, side 1, diagonal 0 and back 1 give 3 + 2 + 0 + 1 = 6 bullets.
  const int forward = _params->GetSkillLevel(SkillType::PlusForward) + 1;
  for (int i = 0; i < forward; ++i) Shot(self, static_cast<int>(Bullet::Direction::Forward));
  for (int i = 0; i < _params->GetSkillLevel(SkillType::PlusSide); ++i) {
    Shot(self, static_cast<int>(Bullet::Direction::Left));
    Shot(self, static_cast<int>(Bullet::Direction::Right));
  }
  for (int i = 0; i < _params->GetSkillLevel(SkillType::PlusDiagonal); ++i) {
    Shot(self, static_cast<int>(Bullet::Direction::ForwardLeft));
    Shot(self, static_cast<int>(Bullet::Direction::ForwardRight));
  }
  for (int i = 0; i < _params->GetSkillLevel(SkillType::PlusBack); ++i)
    Shot(self, static_cast<int>(Bullet::Direction::Back));
}

// On equal distance the earlier target in the list stays, because the comparison is strict. Null
// when there are no targets or all are ignored.
EnemyBase* PlayerWeaponShowcase::FindNearestEnemy(std::span<EnemyBase* const> ignoreList) const {
  EnemyBase* best = nullptr;
  float bestDistance = 0;
  for (EnemyBase* e : _enemys) {
    if (std::find(ignoreList.begin(), ignoreList.end(), e) != ignoreList.end()) continue;
    float d = Utils::ApproxDistanceXZ(Target(e)->transform()->position(), transform()->position());
    if (!best || d < bestDistance) best = e, bestDistance = d;
  }
  return best;
}

EnemyBase* PlayerWeaponShowcase::EnemyOf(engine::GameObject* obj) const {
  for (EnemyBase* e : _enemys)
    if (Target(e)->gameObject() == obj) return e;
  return nullptr;
}

// Goes through the target type so that the conversion to IHPHolder, its second base, adjusts the
// pointer; casting the handle straight to IHPHolder would not.
IHPHolder* PlayerWeaponShowcase::HpOf(EnemyBase* enemy) const { return Target(enemy); }

}  // namespace pomra
