#pragma once
// The heroine's body assembled from five interchangeable parts whose bones
// follow the body's skeleton; dress changes from skills, outline settings and
// facial expressions. Serves the stage heroine and every menu preview.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/frame/Enums.h"
#include "game/player/ModelPartsInfo.h"

namespace engine {
class Animator;
}  // namespace engine

namespace pomra {

class FacialPreset;

class PlayerModelController {
 public:
  enum class ModelParts : int32_t { Body = 0, Hair = 1, Top = 2, Bottom = 3, Gun = 4, Max = 5 };
  static constexpr const char* FACIAL_RENDER_NAME = "quon_face";
  static constexpr const char* ANIMATOR_PATH = "Animator/PlayerAnimator";

  // `avatar` names the skeleton description; the engine binds bones by name,
  // so it is kept for the record only.
  PlayerModelController(engine::Transform* parent, std::string avatar, int bodyId, int topId, int bottomId, int hairId,
                        int gunId);
  ~PlayerModelController();
  PlayerModelController(const PlayerModelController&) = delete;
  PlayerModelController& operator=(const PlayerModelController&) = delete;

  static const std::map<ModelParts, std::string>& PartsNameDic();

  engine::Animator* GetBodyAnimator() const;
  engine::SkinnedMeshRenderer* GetFaceSkinMesh() const { return _facialSkinMesh.get(); }
  // Unknown presets, or no face or preset asset, change nothing.
  void SetFace(const std::string& presetName);
  // Puts on the dress of a skill; returns the part ids the skill names
  // (Body..Gun, 0 = unchanged).
  std::array<int, 5> OnSkillGet(SkillType skill);
  // Nothing when the part already shows `id`.
  void CreateParts(ModelParts parts, int id);
  int GetParts(ModelParts parts) const;
  void OverwriteOutlineWidth(float width);
  // After each frame's animation: clothing, hair and gun take the body's pose.
  void BoneUpdate();

  const ModelPartsInfo& Info(ModelParts parts) const { return *_partsDic.at(parts); }

 private:
  void FindFace();

  std::string _avatar;
  std::map<ModelParts, std::unique_ptr<ModelPartsInfo>> _partsDic;
  std::array<ModelPartsInfo*, 5> _partsList{};  // Body..Gun, for the per-frame walk
  engine::Ref<engine::SkinnedMeshRenderer> _facialSkinMesh;
  std::shared_ptr<const FacialPreset> _facialPreset;
};

}  // namespace pomra
