#pragma once
// What the heroine's skills put around her: the orbiting elemental orbs, the
// two shields and the sub-weapon drones. Everything is made once when she is
// set up on a stage, hidden, and shown and assigned whenever her skill levels
// are re-applied. The heroine owns one of these and calls it from her frame
// step (rotation, drones) and after every frame (following her).

#include <array>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/player/CircleBullet.h"
#include "game/player/FunnelController.h"

namespace pomra {

class PlayerParams;

class PlayerSkillObjects {
 public:
  static constexpr float CIRCLE_ROTATE = 4.5f;    // degrees per frame at the target frame rate
  static constexpr float CIRCLE_DISTANCE = 1.5f;  // units from the heroine
  static constexpr float SHILED_ROTATE = 3.0f;
  static constexpr float SHIELD_DISTANCE = 3.0f;
  static constexpr int SHIELD_NUM = 2;
  static constexpr float FUNNEL_ROTATE = 1.5f;
  static constexpr float FUNNEL_DISTANCE = 1.5f;
  static constexpr int FUNNEL_MAX = 4;
  static constexpr int CIRCLE_SKILL_MAX = 4;
  static constexpr float ROOT_HEIGHT = 0.5f;  // the rings' height above her feet
  static constexpr const char* CIRCLE_PATH = "Prefabs/Bullet/CircleBullet";
  static constexpr const char* SHIELD_PATH = "Prefabs/Bullet/Shield";
  static constexpr const char* FUNNEL_PATH = "Prefabs/Funnel/Funnel";

  PlayerSkillObjects() = default;
  PlayerSkillObjects(const PlayerSkillObjects&) = delete;
  PlayerSkillObjects& operator=(const PlayerSkillObjects&) = delete;

  // Makes the rings under stageRoot (the stage's node when null) and the
  // heroine's bullet pools. Call once per run, on a stage.
  void Initialize(PlayerParams* params, engine::Transform* stageRoot = nullptr);
  bool IsInitialized() const { return _params != nullptr; }
  // Orbs, shields, drones and the enemy bullet slow-down follow the levels.
  void ApplySkillLevel();
  // The frame step's part: ring turns and the drones' shots.
  void OnUpdate(float dt);
  // Every rendered frame: the rings sit at her position.
  void FollowPlayer(engine::Vector3 playerPosition);
  // After a floor is cleared every orb may hit again at once.
  void CircleClearCoolTime();

  float GetCircleDistance() const { return CIRCLE_DISTANCE; }
  float GetShiledDistance() const { return SHIELD_DISTANCE; }

  engine::Transform* CircleRoot() const { return _circleRoot.get(); }
  engine::Transform* ShieldRoot() const { return _shieldRoot.get(); }
  engine::Transform* FunnelRoot() const { return _funnelRoot.get(); }
  // The orbs of the ring of k orbs (k = 2, 4, 6, 8).
  std::span<const engine::Ref<CircleBullet>> CircleBullets(int k) const;
  std::span<const engine::Ref<FunnelController>> CurrentFunnels() const;
  const std::vector<SkillType>& CurrentCircleSkillTypes() const { return _currentCircleSkillTypes; }
  const std::vector<SkillType>& CurrentFunnelSkillTypes() const { return _currentFunnelSkillTypes; }

 private:
  void InitializeCircle(engine::Transform* stageRoot);
  void CreateCircle(int num);
  void ApplyCircleSkillLevel();
  void UpdateCircleRoot(float dt);
  void InitializeShield(engine::Transform* stageRoot);
  void ApplyShieldSkillLevel();
  void UpdateShieldRoot(float dt);
  void InitializeFunnel(engine::Transform* stageRoot);
  void CreateFunnel(int num);
  void ApplyFunnelLevel();
  void UpdateFunnel(float dt);
  void ApplySlowBullet();
  static engine::Transform* CreateRoot(const char* name, engine::Transform* stageRoot);
  // Turns root to yaw and puts child at root's forward × distance.
  static void Place(engine::Transform* root, engine::Transform* child, float yaw, float distance);

  PlayerParams* _params = nullptr;
  engine::Ref<engine::Transform> _circleRoot;
  std::array<std::vector<engine::Ref<CircleBullet>>, CIRCLE_SKILL_MAX> _circleBullets;  // by skill count − 1
  std::vector<SkillType> _currentCircleSkillTypes;
  float _circleYaw = 0;
  engine::Ref<engine::Transform> _shieldRoot;
  float _shieldYaw = 0;  // the stored rotation's yaw
  bool _shieldVisible = false;
  engine::Ref<engine::Transform> _funnelRoot;
  std::array<std::vector<engine::Ref<FunnelController>>, FUNNEL_MAX> _funnels;  // by drone count − 1
  int _currentFunnels = 0;  // drone count of the array in use, 0 before any
  std::vector<SkillType> _currentFunnelSkillTypes;
  float _funnelYaw = 0;
};

}  // namespace pomra
