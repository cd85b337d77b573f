/*
 * Assembles the heroine from five model parts and keeps four of them attached to the fifth, the
 * body. Part changes go through CreateParts, from the constructor and from OnSkillGet alike: it
 * loads the part, then binds it to the body, or, for a new body, finds the face again and rebinds
 * the rest. BoneUpdate then copies the pose frame by frame, and SetFace works on the face mesh
 * found in the current body.
 */
#include "game/player/PlayerModelController.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/data/MasterDataManager.h"
#include "game/frame/ResourceManager.h"
#include "game/player/FacialPreset.h"

namespace pomra {
namespace {

const MasterPlayerParams* PlayerMaster() {
  // Null when there is no data manager; the constructor passes that null on to the parts.
  MasterDataManager* m = MasterDataManager::Instance();
  return m ? &m->playerParams : nullptr;
}

}  // namespace

const std::map<PlayerModelController::ModelParts, std::string>& PlayerModelController::PartsNameDic() {
  static const std::map<ModelParts, std::string> dic = {{ModelParts::Body, "Body"}, {ModelParts::Hair, "Hair"},
                                                        {ModelParts::Top, "Top"},   {ModelParts::Bottom, "Bottom"},
                                                        {ModelParts::Gun, "Gun"},   {ModelParts::Max, "Max"}};
  return dic;
}

PlayerModelController::PlayerModelController(engine::Transform* parent, std::string avatar, int bodyId, int topId,
                                             int bottomId, int hairId, int gunId)
    : _avatar(std::move(avatar)) {
  const MasterPlayerParams* master = PlayerMaster();
  for (auto& [parts, name] : PartsNameDic())
    _partsDic[parts] = std::make_unique<ModelPartsInfo>(static_cast<int>(parts), name, master, parent);
  // The list borrows pointers from the map, which owns the parts and keeps its entries for this
  // object's lifetime. Max has a map entry but no place here.
  for (int i = 0; i < 5; ++i) _partsList[static_cast<size_t>(i)] = _partsDic[static_cast<ModelParts>(i)].get();

  // The body goes first so that the later parts have a skeleton to bind to as they are created.
  CreateParts(ModelParts::Body, bodyId);
  CreateParts(ModelParts::Hair, hairId);
  CreateParts(ModelParts::Top, topId);
  CreateParts(ModelParts::Bottom, bottomId);
  CreateParts(ModelParts::Gun, gunId);
  _facialPreset = ResourceManager::Load<FacialPreset>(FacialPreset::PATH);
}

PlayerModelController::~PlayerModelController() = default;

void PlayerModelController::FindFace() {
  // Cleared before the search, so a body without a mesh of that name ends with no face and not
  // with the previous body's.
  _facialSkinMesh = nullptr;
  engine::GameObject* body = _partsList[0]->gameObject();
  if (!body) return;
  std::vector<engine::SkinnedMeshRenderer*> meshes;
  body->GetComponentsInChildren(meshes, true);
  for (engine::SkinnedMeshRenderer* m : meshes)
    if (m->gameObject()->name() == FACIAL_RENDER_NAME) {
      _facialSkinMesh = m;
      return;
    }
}

engine::Animator* PlayerModelController::GetBodyAnimator() const {
  engine::GameObject* body = _partsList[0]->gameObject();
  return body ? body->GetComponent<engine::Animator>() : nullptr;
}

void PlayerModelController::CreateParts(ModelParts parts, int id) {
  if (parts == ModelParts::Max) return;
  ModelPartsInfo& info = *_partsDic.at(parts);
  if (info.Id() == id) return;
  info.Create(id);
  if (parts != ModelParts::Body) {
    info.Bind(*_partsList[0]);
    return;
  }
  // The old face mesh belonged to the replaced body, so the search has to follow Create.
  FindFace();
  if (engine::GameObject* body = info.gameObject()) {
    auto* animator = body->GetComponent<engine::Animator>();
    // A model that brings its own animator keeps it; either way it gets the shared controller.
    if (!animator) animator = body->AddComponent<engine::Animator>();
    animator->set_controller(ANIMATOR_PATH);
  }
  // A new body has new bones: whatever was bound to the old one follows it.
  for (size_t i = 1; i < _partsList.size(); ++i)
    if (_partsList[i]->Id() >= 0) _partsList[i]->Bind(info);
}

int PlayerModelController::GetParts(ModelParts parts) const {
  // Gives -1 for a value outside the map.
  auto it = _partsDic.find(parts);
  return it == _partsDic.end() ? -1 : it->second->Id();
}

std::array<int, 5> PlayerModelController::OnSkillGet(SkillType skill) {
  // Stays all zeros, meaning no change, when there is no master data or no row for the skill.
  std::array<int, 5> r{};
  MasterDataManager* master = MasterDataManager::Instance();
  const MasterSkillEntity* row = master ? master->skill.Get(skill) : nullptr;
  if (!row) return r;
  for (int part = 0; part < 5; ++part) {
    const int id = row->GetBodyPartsId(part);
    r[static_cast<size_t>(part)] = id;
    // The index doubles as the ModelParts value, 0 for Body to 4 for Gun. Body comes first, so a
    // skill that changes the whole dress binds the new clothes to the new body.
    if (id > 0) CreateParts(static_cast<ModelParts>(part), id);
  }
  return r;
}

void PlayerModelController::OverwriteOutlineWidth(float width) {
  for (ModelPartsInfo* info : _partsList) info->OverwriteOutlineWidth(width);
}

void PlayerModelController::SetFace(const std::string& presetName) {
  engine::SkinnedMeshRenderer* face = _facialSkinMesh.get();
  if (!_facialPreset || !face) return;
  if (const FacialPreset::Preset* preset = _facialPreset->Get(presetName)) FacialPreset::Apply(*preset, *face);
}

void PlayerModelController::BoneUpdate() {
  // Starts at 1 because part 0, the body, is the source of the pose.
  for (size_t i = 1; i < _partsList.size(); ++i) _partsList[i]->CopyBones();
}

}  // namespace pomra
