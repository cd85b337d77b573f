/*
 * Settles which mesh and material to draw with on first demand, not when the fields are set. The
 * accessors call Resolve(), which tries the load once and picks the shared material. A private
 * copy made by material() then takes precedence in drawMaterial(). The setters drop that copy,
 * since it would otherwise hide the newly chosen material.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {
constexpr const char* kRenderTexturePrefix = "RenderTexture/";
}

// The registry is given this object's address, so the destructor has to take it out again.
MeshRenderer::MeshRenderer() { RenderRegistry<MeshRenderer>::Add(this); }

MeshRenderer::~MeshRenderer() { RenderRegistry<MeshRenderer>::Remove(this); }

void MeshRenderer::SetMesh(const std::string& modelPath, int meshIndex) {
  _model = modelPath;
  _primitive.clear();
  _mesh = meshIndex;
  // Makes the next accessor load the new model. The shared material must go too, because Resolve()
  // keeps one that is already there.
  _resolved = false;
  _shared.reset();
  _instance.reset();
}

void MeshRenderer::SetAsset(std::shared_ptr<const ModelAsset> asset, int meshIndex, std::shared_ptr<Material> material) {
  _model = asset ? asset->path : std::string();
  _primitive.clear();
  _mesh = meshIndex;
  // Refused here because meshData() indexes the mesh list without a test of its own.
  if (asset && (meshIndex < 0 || meshIndex >= static_cast<int>(asset->data->meshes.size()))) {
    Log::Error("MeshRenderer on '" + (gameObject() ? name() : std::string("?")) + "': model '" + asset->path +
               "' has no mesh " + std::to_string(meshIndex));
    asset.reset();
  }
  _asset = std::move(asset);
  _shared = std::move(material);
  _instance.reset();
  // Marked as settled so that Resolve() does not look _model up by path and replace the asset just
  // given.
  _resolved = true;
}

void MeshRenderer::Resolve() const {
  if (_resolved) return;
  // Set before loading, so a failure is logged once and not retried on every accessor call;
  // SetMesh() clears it.
  _resolved = true;
  _asset = !_primitive.empty() ? ModelAssets::Primitive(_primitive) : ModelAssets::Get(_model);
  if (!_asset) {
    Log::Error("MeshRenderer on '" + (gameObject() ? name() : std::string("?")) + "': cannot load " +
               (_primitive.empty() ? "model '" + _model + "'" : "primitive '" + _primitive + "'"));
    return;
  }
  if (_mesh < 0 || _mesh >= static_cast<int>(_asset->data->meshes.size())) {
    Log::Error("MeshRenderer on '" + (gameObject() ? name() : std::string("?")) + "': model '" + _asset->path +
               "' has no mesh " + std::to_string(_mesh));
    _asset.reset();
    return;
  }
  if (_shared) return;
  _shared = _asset->MaterialOf(_mesh);
  // Document overrides make a material of this renderer's own from the start.
  if (!_texture.empty() || _color.r >= 0 || _unlit) {
    // Copied before any change, since other renderers use the asset's own material. Only red is
    // tested to see whether a colour was given. A texture of "RenderTexture/Map" asks for the
    // render texture named "Map"; the prefix counts only at the start.
    auto own = std::make_shared<Material>(*_shared);
    if (_texture.rfind(kRenderTexturePrefix, 0) == 0)
      own->SetTexture(RenderTexture::Named(_texture.substr(std::string(kRenderTexturePrefix).size())));
    else if (!_texture.empty())
      own->SetTexture(_texture);
    if (_color.r >= 0) own->set_color(_color);
    if (_unlit) own->mutableDef().toon = false;
    _shared = std::move(own);
  }
}

const ModelAsset* MeshRenderer::asset() const {
  Resolve();
  return _asset.get();
}

const MeshData* MeshRenderer::meshData() const {
  Resolve();
  return _asset ? &_asset->data->meshes[_mesh] : nullptr;
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
  Resolve();
  return _shared;
}

// Resolving first means a null given here stays null; a later first Resolve() would fill it from
// the asset.
void MeshRenderer::set_sharedMaterial(std::shared_ptr<Material> m) {
  Resolve();
  _shared = std::move(m);
  _instance.reset();
}

Material* MeshRenderer::material() {
  Resolve();
  // Starts from a default Material when there is no shared one, so this gives a material even if
  // the model failed to load, where drawMaterial() can give null.
  if (!_instance) _instance = std::make_shared<Material>(_shared ? *_shared : Material{});
  return _instance.get();
}

Material* MeshRenderer::drawMaterial() const {
  Resolve();
  return _instance ? _instance.get() : _shared.get();
}

}  // namespace engine
