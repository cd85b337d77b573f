#pragma once
// What the stage heroine shares with the dressed heroine of the home and
// chapter screens: the assembled model, the animation wrapper and the motion
// presets.

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/frame/Enums.h"
#include "game/player/PlayerAnimController.h"
#include "game/player/PlayerModelController.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace pomra {

class PlayerControllerBase : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerControllerBase)
 public:
  using ModelParts = PlayerModelController::ModelParts;
  // The parts counted for the dress score.
  static constexpr std::array<ModelParts, 3> ClearRankTargetParts = {ModelParts::Hair, ModelParts::Top,
                                                                     ModelParts::Bottom};
  static constexpr const char* IDLE_PRESET = "Idle01";

  PlayerControllerBase();
  ~PlayerControllerBase() override;

  void Serialize(engine::Archive& ar) override;

  // Builds the model (body 0, top 1, bottom 1, hair 1, gun 1) under
  // _modelRoot and plays idle.
  virtual void Initialize();
  // Seconds of one attack cycle.
  virtual float BulletDuration() const;

  void PlayIdle(bool crossFade);
  // Idle from its first frame, with no blend from what played before.
  void RestartIdle();
  // A name without a row in the motion preset table does nothing.
  void PlayMotionPreset(const std::string& presetName, bool crossFade);
  void PlayAnim(PlayerAnimController::States state, bool crossFade);
  float GetAnimNormalizedTime() const;
  PlayerAnimController::States GetAnimState() const;
  // The state last requested (None without a wrapper).
  PlayerAnimController::States GetAnimCurrent() const;
  void UpdateAnim();

  std::array<int, 5> ApplySkillDress(SkillType skill);
  void ChangeParts(ModelParts parts, int id);
  int GetPartsId(ModelParts parts) const;
  // 3 when hair, top and bottom are one set, 2 when two are, otherwise 1.
  int SameDressTypeNum();
  void OverwriteOutlineWidth(float width);
  engine::SkinnedMeshRenderer* GetFaceSkinMesh() const;
  void SetFace(const std::string& presetName);

  PlayerModelController* GetModelController() const { return _modelController.get(); }
  PlayerAnimController* GetAnimController() const { return _animController.get(); }

  // After the animation: the clothing follows the body.
  void LateUpdate() override;

  float _runAnimSpeed = 1;                    // speed of the run motion
  std::string _playerAvatar;                  // skeleton description of the body
  engine::Ref<engine::Transform> _modelRoot;  // parent of the parts; this object when unset

 protected:
  std::unique_ptr<PlayerModelController> _modelController;
  std::unique_ptr<PlayerAnimController> _animController;
  std::map<int, int> _partsNumDic;  // scratch of the dress count
};

}  // namespace pomra
