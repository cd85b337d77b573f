#pragma once
// One interchangeable part of the heroine (body, hair, top, bottom, gun): its
// model copy, its materials' outline settings and, for every part but the
// body, the list of its bones that follow the body's bones of the same name.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace pomra {

class MasterPlayerParams;

class ModelPartsInfo {
 public:
  // The part as a number of PlayerModelController::ModelParts; its name gives
  // the model path "Models/Player/<Name>/<name>%04d".
  ModelPartsInfo(int parts, std::string partsName, const MasterPlayerParams* playerParam, engine::Transform* parent);

  // -1 until the first creation; kept even when the model is missing.
  int Id() const { return _id; }
  static std::string ModelPath(const std::string& partsName, int id);

  // Replaces the part's model copy with the model of `id`; a missing model
  // logs "null: <path>" and leaves the part empty.
  void Create(int id);
  // First renderer of the copy whose object has that name, or null.
  engine::MeshRenderer* FindRenderer(const std::string& name) const;
  void OverwriteOutlineWidth(float width);
  // Pairs each of this part's bones with the body bone of the same name.
  void Bind(const ModelPartsInfo& target);
  // Puts every bound bone at its body bone's world pose.
  void CopyBones();

  engine::GameObject* gameObject() const { return _gameObj.get(); }
  const std::vector<engine::Transform*>& bones() const { return _bones; }
  size_t boundBoneCount() const { return _boneBindList.size(); }

 private:
  void UpdateMaterial();
  void Clear();

  int _id = -1;
  int _parts = 0;
  std::string _partsName;
  const MasterPlayerParams* _playerParam = nullptr;
  engine::Transform* _parent = nullptr;
  engine::Ref<engine::GameObject> _gameObj;
  float _overwriteOutlineWidth = 0;
  bool _isOverwriteOutlineWidth = false;
  std::vector<engine::Transform*> _bones;
  std::vector<engine::Material*> _materials;
  std::vector<std::pair<engine::Transform*, engine::Transform*>> _boneBindList;  // own bone, body bone
};

}  // namespace pomra
