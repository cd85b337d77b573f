/*
 * Loads one model part, collects its bones and outlined materials, and makes its bones follow
 * those of another part. Create fills the lists, Bind pairs bones by name, and CopyBones applies
 * the pairs. Create empties the pair list, so Bind has to be called again afterwards. The lists
 * hold raw pointers into the current copy and are valid only as long as that copy exists.
 */
#include "game/player/ModelPartsInfo.h"

#include <cctype>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/MasterPlayerParams.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/Utils.h"

namespace pomra {

ModelPartsInfo::ModelPartsInfo(int parts, std::string partsName, const MasterPlayerParams* playerParam,
                               engine::Transform* parent)
    : _parts(parts), _partsName(std::move(partsName)), _playerParam(playerParam), _parent(parent) {}

// The name keeps its case in the folder and is lowered in the file name: "Hair" with id 12 gives
// "Models/Player/Hair/hair0012".
std::string ModelPartsInfo::ModelPath(const std::string& partsName, int id) {
  std::string lower = partsName;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", id);
  return "Models/Player/" + partsName + "/" + lower + digits;
}

void ModelPartsInfo::Clear() {
  if (engine::GameObject* old = _gameObj.get()) {
    // Hidden now so the old and the new part never show together this frame.
    old->SetActive(false);
    engine::World::Get().Destroy(old);
  }
  _gameObj = nullptr;
  // These pointers lead into the destroyed copy and must go with it. Parts bound to this one still
  // hold its old bones in their own lists, so they need a new Bind as well.
  _bones.clear();
  _materials.clear();
  _boneBindList.clear();
}

void ModelPartsInfo::Create(int id) {
  _id = id;
  Clear();
  const std::string path = ModelPath(_partsName, id);
  auto tmpl = ResourceManager::Load<engine::Template>(path);
  if (!tmpl) {
    engine::Log::Warning("null: " + path);
    return;
  }
  engine::GameObject* go = tmpl->Instantiate(_parent);
  if (!go) {
    engine::Log::Warning("null: " + path);
    return;
  }
  // Resets the local pose so that the part sits exactly on its parent, whatever transform the
  // template carries.
  engine::Transform* t = go->transform();
  t->set_localPosition(engine::Vector3::zero());
  t->set_localRotation(engine::Quaternion::identity());
  t->set_localScale(engine::Vector3::one());
  _gameObj = go;
  _bones = SceneObjectExtensions::GetBones(go);
  std::vector<engine::MeshRenderer*> renderers;
  go->GetComponentsInChildren(renderers, true);
  // The face's features are modelled without an outline; giving them one
  // would draw a rim round every eye and brow, so only outlined materials
  // take the heroine's outline settings.
  for (engine::MeshRenderer* r : renderers)
    if (engine::Material* m = r->material(); m && m->def().lineWidth > 0) _materials.push_back(m);
  UpdateMaterial();
}

engine::MeshRenderer* ModelPartsInfo::FindRenderer(const std::string& name) const {
  engine::GameObject* go = _gameObj.get();
  if (!go) return nullptr;
  std::vector<engine::MeshRenderer*> renderers;
  go->GetComponentsInChildren(renderers, true);
  for (engine::MeshRenderer* r : renderers)
    if (r->gameObject()->name() == name) return r;
  return nullptr;
}

void ModelPartsInfo::OverwriteOutlineWidth(float width) {
  _overwriteOutlineWidth = width;
  // The flag outlives the model: a later Create gives its new materials this width too.
  _isOverwriteOutlineWidth = true;
  UpdateMaterial();
}

void ModelPartsInfo::UpdateMaterial() {
  if (!_playerParam) return;
  const float width = _isOverwriteOutlineWidth ? _overwriteOutlineWidth : _playerParam->OutlineWidth;
  for (engine::Material* m : _materials) {
    m->SetColor(engine::MaterialProps::LineColor, _playerParam->OutlineColor);
    m->SetFloat(engine::MaterialProps::LineWidth, width);
  }
}

void ModelPartsInfo::Bind(const ModelPartsInfo& target) {
  // Matching names here, once, spares CopyBones the search over both bone lists. A bone without a
  // namesake gets no pair and keeps its own pose.
  _boneBindList.clear();
  // The outer loop gives the pairs the body's bone order. Moving a bone carries its children
  // along, so a parent has to come before its children in that order.
  for (engine::Transform* body : target._bones)
    for (engine::Transform* own : _bones)
      if (own->gameObject()->name() == body->gameObject()->name()) _boneBindList.emplace_back(own, body);
}

void ModelPartsInfo::CopyBones() {
  if (_boneBindList.empty() || !_gameObj.get()) return;
  // Copies the body's pose as it stands now, so it has to run after the body has been animated, or
  // the part trails behind.
  for (auto& [own, body] : _boneBindList) own->SetPositionAndRotation(body->position(), body->rotation());
}

}  // namespace pomra
