#pragma once
// A material as components see it: the values of a MaterialDef plus any other
// named properties, readable and writable headless. A model's materials are
// shared by every renderer showing the model (`sharedMaterial`); asking a
// renderer for `material()` gives it its own copy first, so fading one enemy
// does not fade the others. The GPU material follows the values lazily.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/model/ModelData.h"
#include "engine/render/Material.h"
#include "engine/render/RenderHandles.h"

namespace engine {

class Renderer;
class RenderTexture;

class Material {
 public:
  Material() = default;
  explicit Material(const MaterialDef& def) : _def(def) {}
  explicit Material(const MaterialData& data);
  ~Material();
  Material(const Material& other);
  Material& operator=(const Material&) = delete;

  const std::string& name() const { return _name; }
  void set_name(std::string n) { _name = std::move(n); }

  // Known names ("_Color", "_Alpha", "_LineWidth", "_LineColor", "_EmissionColor",
  // "_ShadeColor", "_RampSteps", "_RenderQueue", "_MainTex_ST") change the
  // picture; others are kept and read back.
  void SetFloat(const std::string& name, float value);
  void SetColor(const std::string& name, Color value);
  float GetFloat(const std::string& name, float fallback = 0) const;
  Color GetColor(const std::string& name, Color fallback = {}) const;
  bool HasProperty(const std::string& name) const;

  Color color() const { return _def.baseColor; }
  void set_color(Color c) { SetColor(MaterialProps::Color, c); }
  int renderQueue() const { return _def.renderQueue; }
  void set_renderQueue(int q);

  // Resource path of a PNG ("Textures/UI/frame"), or a render texture.
  void SetTexture(const std::string& path);
  void SetTexture(std::shared_ptr<RenderTexture> texture);
  const std::string& texturePath() const { return _texturePath; }
  const std::shared_ptr<RenderTexture>& renderTexture() const { return _renderTexture; }

  const MaterialDef& def() const { return _def; }
  MaterialDef& mutableDef() { return Touch(), _def; }

  // The GPU material for the running renderer, made or refreshed as needed.
  MaterialHandle Realize(Renderer& renderer, uint64_t epoch, TextureHandle texture);
  // The texture the last Realize was given while nothing has changed since
  // (for the renderer of `epoch`), so a draw need not find it by path again;
  // empty otherwise.
  TextureHandle RealizedTexture(uint64_t epoch) const {
    return _gpuEpoch == epoch && _gpuVersion == _version ? _gpuTexture : TextureHandle{};
  }

 private:
  void Touch() { ++_version; }

  std::string _name;
  MaterialDef _def;
  std::map<std::string, float> _floats;
  std::map<std::string, Color> _colors;
  std::string _texturePath;
  std::shared_ptr<RenderTexture> _renderTexture;
  uint64_t _version = 1;
  uint64_t _gpuVersion = 0;
  uint64_t _gpuEpoch = 0;
  TextureHandle _gpuTexture;
  MaterialHandle _gpu;
};

}  // namespace engine
