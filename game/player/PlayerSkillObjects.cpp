/*
 * Surrounds the heroine with three rings, for orbs, shields and drones, and switches their parts
 * on from her skill levels. Initialize builds a separate ring for each possible orb or drone count
 * under one root per kind. ApplySkillLevel then hides the orbs and drones, picks the rings whose
 * size matches the number of held skills and hands out the skill types. OnUpdate advances stored
 * yaws and writes them to the roots, while FollowPlayer sets only positions, so turning and
 * following do not disturb each other. Initialize has to come first, since levels and combos are
 * read through _params.
 */
#include "game/player/PlayerSkillObjects.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/frame/GameDefine.h"
#include "game/frame/ResourceManager.h"
#include "game/player/PlayerBulletPool.h"
#include "game/player/PlayerParams.h"
#include "game/player/PlayerStageQuery.h"

namespace pomra {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// A missing template is logged and comes back as null; the callers then leave that ring empty.
std::shared_ptr<const engine::Template> LoadTemplate(const char* path) {
  auto tmpl = ResourceManager::Load<engine::Template>(path);
  if (!tmpl) engine::Log::Error(std::string("PlayerSkillObjects: no template '") + path + "'");
  return tmpl;
}

// Degrees a ring turns in dt seconds at `rate` degrees per target-rate frame.
float Turn(float dt, float rate) { return dt * rate * static_cast<float>(GameDefine::DEFAULT_FPS); }

}  // namespace

// params is kept as a raw pointer, so it must stay valid for as long as this object is used. It is
// stored before the rings are built because CreateCircle and CreateFunnel pass it on to each orb
// and drone.
void PlayerSkillObjects::Initialize(PlayerParams* params, Transform* stageRoot) {
  _params = params;
  if (!stageRoot) stageRoot = PlayerStageQuery::StageTransform();
  // The bullet stocks are made now, at the start of the stage, never during play.
  PlayerBulletPool::Instance();
  PlayerBulletBreakEffectPool::Instance();
  InitializeCircle(stageRoot);
  InitializeShield(stageRoot);
  InitializeFunnel(stageRoot);
}

Transform* PlayerSkillObjects::CreateRoot(const char* name, Transform* stageRoot) {
  Transform* root = engine::World::Get().CreateGameObject(name, stageRoot)->transform();
  root->set_localPosition(Vector3::zero());
  root->set_localRotation(Quaternion::identity());
  return root;
}

// The child stores root's turned forward as a local offset, so it keeps its own angle on the ring
// when root later turns to another yaw. Root is left at the last yaw used, which the caller must
// record or reset.
void PlayerSkillObjects::Place(Transform* root, Transform* child, float yaw, float distance) {
  root->set_localRotation(Quaternion::Euler(0, yaw, 0));
  child->set_localPosition(root->forward() * distance);
}

// --- Orbs -------------------------------------------------------------------------

void PlayerSkillObjects::InitializeCircle(Transform* stageRoot) {
  _circleRoot = CreateRoot("CircleRoot", stageRoot);
  // Rings of 2, 4, 6 and 8 orbs exist from the start, so gaining another orb skill in play only
  // switches rings.
  for (int n = 1; n <= CIRCLE_SKILL_MAX; ++n) CreateCircle(2 * n);
  _currentCircleSkillTypes.reserve(CIRCLE_SKILL_MAX);
}

// num must be even and from 2 to 8, as num / 2 - 1 is the ring's index. Orbs already in that ring
// are destroyed first, which lets ApplyCircleSkillLevel use this as a rebuild. If the template or
// an orb cannot be made, the ring stays short and its size shows it.
void PlayerSkillObjects::CreateCircle(int num) {
  Transform* root = _circleRoot.get();
  auto& orbs = _circleBullets[static_cast<size_t>(num / 2 - 1)];
  for (auto& orb : orbs)
    if (orb) engine::World::Get().Destroy(orb->gameObject());
  orbs.clear();
  auto tmpl = LoadTemplate(CIRCLE_PATH);
  if (!tmpl || !root) return;
  for (int i = 0; i < num; ++i) {
    CircleBullet* orb = tmpl->Instantiate<CircleBullet>(root);
    if (!orb) return;
    orb->Initialize(_params);
    // Integer steps, so the pairs of one element sit exactly opposite.
    Place(root, orb->transform(), static_cast<float>(i * (360 / num)), CIRCLE_DISTANCE);
    orbs.push_back(orb);
  }
  // Equals the yaw the last Place left on root, so the next UpdateCircleRoot continues without a
  // jump. For 8 orbs the step is 45 and this is 7 * 45 = 315.
  _circleYaw = static_cast<float>((num - 1) * (360 / num));
}

// k = 6 gives index 2; an odd or out-of-range k gives an empty span. The span views the stored
// vector, so it must not be kept across a rebuild of that ring.
std::span<const engine::Ref<CircleBullet>> PlayerSkillObjects::CircleBullets(int k) const {
  if (k < 2 || k > 2 * CIRCLE_SKILL_MAX || k % 2 != 0) return {};
  return _circleBullets[static_cast<size_t>(k / 2 - 1)];
}

// A skill gets one pair of orbs however high its level, so the number of skills picks the ring:
// three skills use index 2, the ring of 6. Every ring is hidden first because the one shown before
// may have had another size. The count must not exceed CIRCLE_SKILL_MAX, the length of
// _circleBullets.
void PlayerSkillObjects::ApplyCircleSkillLevel() {
  for (auto& orbs : _circleBullets)
    for (auto& orb : orbs)
      if (orb) orb->SetVisible(false);
  _currentCircleSkillTypes.clear();
  for (auto [skill, level] : _params->GetCircleSkillLevelDic())
    if (level >= 1) _currentCircleSkillTypes.push_back(skill);
  const int count = static_cast<int>(_currentCircleSkillTypes.size());
  if (count == 0) return;
  const int k = 2 * count;
  auto& orbs = _circleBullets[static_cast<size_t>(count - 1)];
  if (static_cast<int>(orbs.size()) != k) {
    engine::Log::Warning("なんかおかしい circlenum = " + std::to_string(orbs.size()) +
                         " , skillTypesCount = " + std::to_string(count));
    CreateCircle(k);
    if (static_cast<int>(orbs.size()) != k) return;
  }
  // The two orbs of one element sit opposite each other.
  for (int j = 0; j < count; ++j) {
    // With k = 6 the orbs are 60 degrees apart, so skill 0 takes slots 0 and 3, at 0 and 180
    // degrees.
    for (int slot : {j, k / 2 + j}) {
      CircleBullet* orb = orbs[static_cast<size_t>(slot)].get();
      if (!orb) continue;
      orb->SetVisible(true);
      orb->SetSkillType(_currentCircleSkillTypes[static_cast<size_t>(j)]);
    }
  }
  if (_params->IsComboActive(ComboType::CircleCombo))
    for (auto& orb : orbs)
      if (orb) orb->SetType(ElementType::Max);
}

void PlayerSkillObjects::UpdateCircleRoot(float dt) {
  Transform* root = _circleRoot.get();
  if (!root) return;
  // A dt of 1 / DEFAULT_FPS adds 4.5 degrees, a full circle in 80 such steps. Scaling by dt keeps
  // the speed the same at other frame rates.
  _circleYaw += Turn(dt, CIRCLE_ROTATE);
  root->set_localRotation(Quaternion::Euler(0, _circleYaw, 0));
}

void PlayerSkillObjects::CircleClearCoolTime() {
  for (auto& orbs : _circleBullets)
    for (auto& orb : orbs)
      if (orb) orb->ClearCoolTime();
}

// --- Shields ----------------------------------------------------------------------

void PlayerSkillObjects::InitializeShield(Transform* stageRoot) {
  Transform* root = CreateRoot("ShieldRoot", stageRoot);
  _shieldRoot = root;
  _shieldYaw = 0;
  if (auto tmpl = LoadTemplate(SHIELD_PATH)) {
    for (int i = 0; i < SHIELD_NUM; ++i) {
      engine::GameObject* shield = tmpl->Instantiate(root);
      if (!shield) break;
      shield->set_name(GameDefine::SHIELD_NAME);
      Place(root, shield->transform(), i == 0 ? 0.0f : 180.0f, SHIELD_DISTANCE);
      if (i == 1) {
        // Place sets only the position, so the second shield is also turned half round itself; x
        // and z keep the prefab's angles.
        Vector3 e = shield->transform()->localEulerAngles();
        shield->transform()->set_localEulerAngles({e.x, 180.0f, e.z});
      }
    }
  }
  // The second Place left root at 180 degrees, so it goes back to the stored yaw of 0; the shields
  // keep their local offsets.
  root->set_localRotation(Quaternion::Euler(0, _shieldYaw, 0));
  root->gameObject()->SetActive(false);
}

void PlayerSkillObjects::ApplyShieldSkillLevel() {
  if (_params->GetSkillLevel(SkillType::Shield) <= 0) return;
  // Once shown the shields stay: levels never fall.
  _shieldVisible = true;
  if (Transform* root = _shieldRoot.get()) root->gameObject()->SetActive(true);
}

void PlayerSkillObjects::UpdateShieldRoot(float dt) {
  Transform* root = _shieldRoot.get();
  // Hidden shields gather no yaw, so they start turning from 0 when first shown.
  if (!root || !_shieldVisible) return;
  _shieldYaw += Turn(dt, SHILED_ROTATE);
  root->set_localRotation(Quaternion::Euler(0, _shieldYaw, 0));
}

// --- Drones -----------------------------------------------------------------------

void PlayerSkillObjects::InitializeFunnel(Transform* stageRoot) {
  _funnelRoot = CreateRoot("FunnelRoot", stageRoot);
  for (int k = 1; k <= FUNNEL_MAX; ++k) CreateFunnel(k);
  _currentFunnelSkillTypes.reserve(FUNNEL_MAX);
}

// num runs from 1 to FUNNEL_MAX and num - 1 is the ring's index. As with the orbs, an existing
// ring is replaced and a failure leaves it short.
void PlayerSkillObjects::CreateFunnel(int num) {
  Transform* root = _funnelRoot.get();
  auto& drones = _funnels[static_cast<size_t>(num - 1)];
  for (auto& drone : drones)
    if (drone) engine::World::Get().Destroy(drone->gameObject());
  drones.clear();
  auto tmpl = LoadTemplate(FUNNEL_PATH);
  if (!tmpl || !root) return;
  for (int i = 0; i < num; ++i) {
    FunnelController* drone = tmpl->Instantiate<FunnelController>(root);
    if (!drone) return;
    Place(root, drone->transform(), static_cast<float>(i * (360 / num)), FUNNEL_DISTANCE);
    drone->Initialize(_params);
    drone->SetVisible(false);
    drones.push_back(drone);
  }
  _funnelYaw = static_cast<float>((num - 1) * (360 / num));
}

// Empty until ApplyFunnelLevel has found a complete ring to use.
std::span<const engine::Ref<FunnelController>> PlayerSkillObjects::CurrentFunnels() const {
  if (_currentFunnels <= 0) return {};
  return _funnels[static_cast<size_t>(_currentFunnels - 1)];
}

void PlayerSkillObjects::ApplyFunnelLevel() {
  for (auto& drones : _funnels)
    for (auto& drone : drones)
      if (drone) drone->SetVisible(false);
  _currentFunnelSkillTypes.clear();
  for (auto [skill, level] : _params->GetPetSkillLevelDic())
    if (level >= 1) _currentFunnelSkillTypes.push_back(skill);
  const int k = static_cast<int>(_currentFunnelSkillTypes.size());
  if (k == 0) return;
  auto& drones = _funnels[static_cast<size_t>(k - 1)];
  if (static_cast<int>(drones.size()) != k) {
    engine::Log::Warning("なんかおかしい");
    CreateFunnel(k);
    if (static_cast<int>(drones.size()) != k) return;
  }
  for (int j = 0; j < k; ++j) {
    FunnelController* drone = drones[static_cast<size_t>(j)].get();
    if (!drone) continue;
    drone->SetVisible(true);
    drone->SetSkillType(_currentFunnelSkillTypes[static_cast<size_t>(j)]);
  }
  // Set only once the ring is known to hold k drones, as CurrentFunnels uses it to choose the
  // drones UpdateFunnel steps.
  _currentFunnels = k;
}

void PlayerSkillObjects::UpdateFunnel(float dt) {
  for (const auto& drone : CurrentFunnels())
    if (FunnelController* d = drone.get()) d->OnUpdate(dt);
  // The drones are stepped with or without the combo; only the ring's turning needs it. Otherwise
  // root keeps its last yaw.
  if (!_params->IsComboActive(ComboType::SubWeaponCombo)) return;
  if (Transform* root = _funnelRoot.get()) {
    _funnelYaw += Turn(dt, FUNNEL_ROTATE);
    root->set_localRotation(Quaternion::Euler(0, _funnelYaw, 0));
  }
}

// --- Together ---------------------------------------------------------------------

void PlayerSkillObjects::ApplySlowBullet() {
  const int level = _params->GetSkillLevel(SkillType::SlowBullet);
  if (level <= 0) return;
  const MasterSkillEntity* row = _params->GetSkillData(SkillType::SlowBullet);
  const float value = row ? row->value : 1.0f;
  float rate = 1.0f;
  // The rate is value to the power of level: 0.9 at level 2 gives 0.81. It is worked out from 1
  // each time and replaces the stage's rate, so applying the same level again does not slow
  // bullets further.
  for (int i = 0; i < level; ++i) rate *= value;
  PlayerStageQuery::Get().SetEnemyBulletSpeedRate(rate);
}

void PlayerSkillObjects::ApplySkillLevel() {
  if (!_params || !PlayerStageQuery::HasStage()) return;
  ApplyCircleSkillLevel();
  ApplyShieldSkillLevel();
  ApplyFunnelLevel();
  ApplySlowBullet();
}

void PlayerSkillObjects::OnUpdate(float dt) {
  if (!_params) return;
  UpdateCircleRoot(dt);
  UpdateShieldRoot(dt);
  UpdateFunnel(dt);
}

void PlayerSkillObjects::FollowPlayer(Vector3 playerPosition) {
  for (Transform* root : {_circleRoot.get(), _shieldRoot.get()}) {
    if (!root) continue;
    root->set_position(playerPosition);
    Vector3 local = root->localPosition();
    // The height is fixed in the parent's space, so these two rings ignore her own height; the
    // drone ring below takes her full position.
    local.y = ROOT_HEIGHT;
    root->set_localPosition(local);
  }
  if (Transform* root = _funnelRoot.get()) root->set_position(playerPosition);
}

}  // namespace pomra
