// The floor's enemy list: registration, targeting, the thunder chain.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/MasterDataManager.h"
#include "game/data/SaveDataManager.h"
#include "game/enemy/EnemyBase.h"
#include "game/frame/Utils.h"
#include "game/stage/StageControllerImpl.h"
#include "game/stage/StageEnemyLink.h"
#include "game/stage/StagePlayerLink.h"
#include "game/ui/hud/StageUI.h"

namespace pomra {

namespace {

// Stricter than a check on hit points alone: a hidden child that still has hit points is not alive
// here, because its object is inactive in the hierarchy.
bool IsAlive(const EnemyBase* e) {
  if (!e) return false;
  engine::GameObject* go = StageEnemyLink::ObjectOf(const_cast<EnemyBase*>(e));
  return go && go->activeInHierarchy() && StageEnemyLink::CurrentHp(e) > 0;
}

}  // namespace

void StageController::ClearEnemyList() {
  for (EnemyBase* e : _enemys)
    if (engine::GameObject* go = StageEnemyLink::ObjectOf(e)) engine::World::Get().Destroy(go);
  // The dead move into the running total before the list is emptied, since Kills() counts the
  // current list on top of it. With 5 listed and 4 at zero hit points, 4 are added; the one still
  // standing is not counted.
  _killsBefore += static_cast<int32_t>(
      std::count_if(_enemys.begin(), _enemys.end(), [](EnemyBase* e) { return StageEnemyLink::CurrentHp(e) <= 0; }));
  _enemys.clear();
  // The carrier is a plain pointer to one of the enemies just let go, so it must not outlive the
  // list.
  _healCarrier = nullptr;
  SetTargetMarker(nullptr);
}

int32_t StageController::Kills() const {
  return _killsBefore + static_cast<int32_t>(std::count_if(_enemys.begin(), _enemys.end(), [](EnemyBase* e) {
           return StageEnemyLink::CurrentHp(e) <= 0;
         }));
}

void StageController::CreateEnemy() {
  StageObject* stage = _impl->stageObj.get();
  if (!stage) return;
  // Runs only once a floor object is known to exist; without one the old list stays as it was.
  ClearEnemyList();
  stage->GetEnemys(_scratchEnemys);
  // Walks the scratch list because registering an enemy appends to _enemys, along with its
  // children.
  for (EnemyBase* e : _scratchEnemys)
    if (e) CreateEnemy(e);
  _scratchEnemys.clear();
  // The boss list is handed over only now, when children brought in by their parents are listed
  // too.
  if (_currentMasterStage && _currentMasterStage->IsBoss() && StageUI::HasInstance())
    StageUI::Instance()->SetBossList(_enemys);
}

void StageController::CreateEnemy(EnemyBase* enemy) {
  // A splitter's hidden children stand beside it under the enemy root, so the
  // floor's walk over that root meets them again after their parent brought
  // them in: they keep the one HP bar and set-up they were given then.
  if (!enemy || std::find(_enemys.begin(), _enemys.end(), enemy) != _enemys.end()) return;
  engine::Transform* node = StageEnemyLink::TransformOf(enemy);
  CreateEnemyWithChildren(enemy, node ? node->parent() : nullptr);
}

void StageController::CreateEnemyWithChildren(EnemyBase* enemy, engine::Transform* parent) {
  // Listed before its children are visited, so a parent precedes them in the list and a child
  // reference leading back to it is skipped instead of recursing forever.
  RegistEnemy(enemy);
  StageEnemyLink::OnCreate(enemy, GetPlayerController());
  // Children of children (a splitter whose pieces split again) follow their
  // own parent at once, all under the first one's parent.
  for (const engine::Ref<EnemyBase>& ref : StageEnemyLink::Children(enemy)) {
    EnemyBase* child = ref.get();
    if (!child || std::find(_enemys.begin(), _enemys.end(), child) != _enemys.end()) continue;
    CreateEnemyWithChildren(child, parent);
    if (engine::Transform* t = StageEnemyLink::TransformOf(child)) t->SetParent(parent);
  }
}

void StageController::RegistEnemy(EnemyBase* enemy) {
  if (!enemy) return;
  if (std::find(_enemys.begin(), _enemys.end(), enemy) != _enemys.end()) return;
  _enemys.push_back(enemy);
}

// A linear scan that keeps the best distance so far. The strict comparison leaves the earlier
// enemy in place on a tie: distances 4, 3, 3 give the second one.
EnemyBase* StageController::FindNearestEnemy(std::span<EnemyBase* const> ignoreList) const {
  engine::Transform* player = PlayerTransform();
  if (!player) return nullptr;
  const engine::Vector3 p = player->position();
  float best = 3.4028235e38f;
  EnemyBase* found = nullptr;
  for (EnemyBase* e : _enemys) {
    engine::GameObject* go = StageEnemyLink::ObjectOf(e);
    if (!go || !go->activeInHierarchy() || StageEnemyLink::CurrentHp(e) < 1) continue;
    if (std::find(ignoreList.begin(), ignoreList.end(), e) != ignoreList.end()) continue;
    const float d = Utils::ApproxDistanceXZ(StageEnemyLink::Position(e), p);
    if (d < best) {
      best = d;
      found = e;
    }
  }
  return found;
}

void StageController::SetTargetMarker(EnemyBase* enemy) {
  TargetMarker* marker = _impl->targetMarker.get();
  if (!marker) return;
  if (enemy) {
    marker->SetActive(true);
    marker->SetTarget(enemy);
  } else {
    marker->SetActive(false);
  }
}

// The damage is worked out once, then dealt to each enemy in reach. The talent's share comes from
// the heroine's default attack, not from the hit: if that attack is 100 and the raised value 120,
// 20 is added to the chain damage. Without a heroine the base is 0.
void StageController::OnDamageThunderElement(engine::Transform* baseEnemyTransform, int32_t damage, bool isCritical,
                                             float range) {
  if (!baseEnemyTransform) return;
  int32_t a = GetElementContinueDamage(ElementType::Thunder, damage);
  if (SaveDataManager::Data().User.GetTalentNum(TalentType::DamageUpElement01) > 0)
    if (const auto* talent = MasterDataManager::Instance()->talent.Get(TalentType::DamageUpElement01)) {
      const int32_t o = GetPlayerController() ? StagePlayerLink::GetDefaultAttack(GetPlayerController()) : 0;
      a += Utils::AddPercent(o, talent->value) - o;
    }
  static constexpr ElementType THUNDER[] = {ElementType::Thunder};
  // The count is taken before the first hit, so enemies that a hit appends to the list are not
  // struck by this chain. Indexing, rather than iterators, stays valid if the vector reallocates,
  // and the second bound covers a list that has shrunk.
  const size_t n = _enemys.size();
  const engine::Vector3 base = baseEnemyTransform->position();
  engine::GameObject* attacker = baseEnemyTransform->gameObject();
  for (size_t i = 0; i < n && i < _enemys.size(); ++i) {
    EnemyBase* e = _enemys[i];
    if (!IsAlive(e) || StageEnemyLink::TransformOf(e) == baseEnemyTransform) continue;
    if (engine::Vector3::Distance(base, StageEnemyLink::Position(e)) < range)
      StageEnemyLink::OnDamage(e, a, ElementTypes(THUNDER), isCritical, attacker, false);
  }
}

// The factor stays 1 unless the element is Fire or Thunder, its combo is active and the combo has
// a master row. Without a heroine the damage comes back untouched.
int32_t StageController::GetElementContinueDamage(ElementType elem, int32_t oriDamage) const {
  const PlayerController* player = GetPlayerController();
  if (!player) return oriDamage;
  const ComboType combo = Utils::GetElementComboType(elem);
  float m = 1.0f;
  if ((elem == ElementType::Fire || elem == ElementType::Thunder) && StagePlayerLink::IsComboActive(player, combo))
    if (const auto* row = MasterDataManager::Instance()->combo.Get(combo)) m = row->value;
  return Utils::MulFloat(oriDamage, m);
}

bool StageController::IsEnemyBossDeath() const {
  for (EnemyBase* e : _enemys)
    if (StageEnemyLink::IsBoss(e) && StageEnemyLink::CurrentHp(e) > 0) return false;
  return true;
}

// Looks at hit points only, not at whether the object is active, so a hidden child with hit points
// left still keeps the floor from counting as beaten.
bool StageController::IsAllEnemyDeath() const {
  for (EnemyBase* e : _enemys)
    if (StageEnemyLink::CurrentHp(e) > 0) return false;
  return true;
}

engine::Transform* StageController::GetEnemyParent() const {
  StageObject* s = _impl->stageObj.get();
  return s ? s->EnemyRoot() : nullptr;
}

}  // namespace pomra
