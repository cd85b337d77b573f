#pragma once
// Draws one mesh of a model with the object's world transform. Documents name
// the model by resource path and the mesh by index ("model", "mesh"), or a
// built-in "primitive" ("Quad", "Cube"); "texture" replaces the material's
// texture (a PNG path, or "RenderTexture/<name>" for a named render texture),
// "color" its colour and "unlit" its lighting.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/MaterialInstance.h"
#include "engine/render/ModelAssets.h"

namespace engine {

class MeshRenderer : public Behaviour {
  ENGINE_COMPONENT(MeshRenderer)
 public:
  MeshRenderer();
  ~MeshRenderer() override;

  void Serialize(Archive& ar) override {
    ar("model", _model)("mesh", _mesh)("primitive", _primitive)("texture", _texture)("color", _color)("unlit", _unlit);
  }

  void SetMesh(const std::string& modelPath, int meshIndex);
  // Draws mesh `meshIndex` of a model made at run time (merged static
  // geometry) with `material`, instead of one loaded by path.
  void SetAsset(std::shared_ptr<const ModelAsset> asset, int meshIndex, std::shared_ptr<Material> material);
  const std::string& modelPath() const { return _model; }
  int meshIndex() const { return _mesh; }
  // The model and mesh data; null when the model cannot be loaded.
  const ModelAsset* asset() const;
  const MeshData* meshData() const;

  // The material shared with every renderer of the same model.
  std::shared_ptr<Material> sharedMaterial() const;
  void set_sharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own material, copied from the shared one on first use.
  Material* material();
  // Whatever this renderer draws with right now.
  Material* drawMaterial() const;
  // A model, primitive or asset has been given (one not yet set up names none).
  bool namesModel() const { return _resolved || !_model.empty() || !_primitive.empty(); }

 protected:
  void Resolve() const;

  std::string _model;
  int _mesh = 0;
  std::string _primitive;
  std::string _texture;
  Color _color{-1, -1, -1, -1};  // negative = keep the material's colour
  bool _unlit = false;           // true: colour * texture, no lighting (screens, render-texture quads)

  mutable bool _resolved = false;
  mutable std::shared_ptr<const ModelAsset> _asset;
  mutable std::shared_ptr<Material> _shared;
  std::shared_ptr<Material> _instance;
};

}  // namespace engine
