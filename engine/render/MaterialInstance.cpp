/*
 * Holds material values on the CPU and carries them to a GPU material only when Realize is called.
 * Changes bump a version; Realize compares it, the renderer's epoch and the texture with those it
 * last used, and refreshes the GPU side if one differs. Known property names live in the
 * MaterialDef and others in two maps, so setters, getters and HasProperty must agree on which
 * names are known.
 */
#include "engine/render/MaterialInstance.h"

#include <algorithm>

#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace P = MaterialProps;

// "Textures/face.png" becomes "Textures/face", while "set.2/face" stays whole because a slash
// follows its last dot.
Material::Material(const MaterialData& data) : _name(data.name), _def(MaterialDefOf(data)), _texturePath(data.texture) {
  // Strip the extension: textures are found by resource path like everything else.
  if (auto dot = _texturePath.rfind('.'); dot != std::string::npos && _texturePath.find('/', dot) == std::string::npos)
    _texturePath.resize(dot);
}

// The GPU handle and its bookkeeping are left at their defaults, so the copy gets its own slot on
// its first Realize and two destructors never free the same one. The render texture is shared.
Material::Material(const Material& o)
    : _name(o._name),
      _def(o._def),
      _floats(o._floats),
      _colors(o._colors),
      _texturePath(o._texturePath),
      _renderTexture(o._renderTexture) {}

Material::~Material() {
  RenderSystem* rs = RenderSystem::Get();
  // A handle means something only to the renderer of its epoch; if that has gone or changed, there
  // is nothing to destroy here.
  if (_gpu.valid() && rs && rs->renderer() && rs->epoch() == _gpuEpoch) rs->renderer()->DestroyMaterial(_gpu);
}

void Material::SetFloat(const std::string& name, float v) {
  Touch();
  // Ramp steps are truncated, then clamped: 2.9 is stored as 2 and 12 as 8, and GetFloat returns
  // the stored value.
  if (name == P::LineWidth)
    _def.lineWidth = v;
  else if (name == P::Alpha)
    _def.baseColor.a = v;
  else if (name == P::RampSteps)
    _def.rampSteps = std::clamp(static_cast<int>(v), 1, 8);
  else if (name == P::RenderQueue)
    _def.renderQueue = static_cast<int>(v);
  else
    _floats[name] = v;
}

// "_Color" includes the alpha that "_Alpha" sets, so the later of the two calls wins.
void Material::SetColor(const std::string& name, Color c) {
  Touch();
  if (name == P::Color)
    _def.baseColor = c;
  else if (name == P::LineColor)
    _def.lineColor = c;
  else if (name == P::EmissionColor)
    _def.emissive = c;
  else if (name == P::ShadeColor)
    _def.shadeColor = c;
  else if (name == P::MainTexST)
    _def.uvTransform = {c.r, c.g, c.b, c.a};
  else
    _colors[name] = c;
}

float Material::GetFloat(const std::string& name, float fallback) const {
  if (name == P::LineWidth) return _def.lineWidth;
  if (name == P::Alpha) return _def.baseColor.a;
  if (name == P::RampSteps) return static_cast<float>(_def.rampSteps);
  if (name == P::RenderQueue) return static_cast<float>(_def.renderQueue);
  auto it = _floats.find(name);
  return it == _floats.end() ? fallback : it->second;
}

Color Material::GetColor(const std::string& name, Color fallback) const {
  if (name == P::Color) return _def.baseColor;
  if (name == P::LineColor) return _def.lineColor;
  if (name == P::EmissionColor) return _def.emissive;
  if (name == P::ShadeColor) return _def.shadeColor;
  if (name == P::MainTexST) return {_def.uvTransform.x, _def.uvTransform.y, _def.uvTransform.z, _def.uvTransform.w};
  auto it = _colors.find(name);
  return it == _colors.end() ? fallback : it->second;
}

bool Material::HasProperty(const std::string& name) const {
  // A name given its own branch in the setters must be listed here as well, or HasProperty will
  // deny it.
  static const char* kKnown[] = {P::Color, P::ShadeColor, P::EmissionColor, P::LineColor, P::LineWidth,
                                 P::Alpha, P::RampSteps,  P::RenderQueue,   P::MainTexST};
  for (const char* k : kKnown)
    if (name == k) return true;
  return _floats.count(name) || _colors.count(name);
}

void Material::set_renderQueue(int q) {
  Touch();
  _def.renderQueue = q;
}

void Material::SetTexture(const std::string& path) {
  Touch();
  _texturePath = path;
  // A material has one texture source at a time: setting a path drops the render texture, and the
  // other overload clears the path.
  _renderTexture.reset();
}

void Material::SetTexture(std::shared_ptr<RenderTexture> texture) {
  Touch();
  _renderTexture = std::move(texture);
  _texturePath.clear();
}

MaterialHandle Material::Realize(Renderer& renderer, uint64_t epoch, TextureHandle texture) {
  const bool sameRenderer = _gpuEpoch == epoch;
  // The versions may match while the renderer no longer knows the handle, hence the last test.
  if (sameRenderer && _gpuVersion == _version && _gpuTexture == texture && renderer.GetMaterial(_gpu)) return _gpu;
  // The adjustments below go into a copy; _def keeps its opaque settings for when the fade ends.
  MaterialDef d = _def;
  d.texture = texture;
  // Fading an opaque material out ("_Alpha" below 1) needs blending; it goes
  // back to opaque once the alpha returns to 1.
  if (d.blend == BlendMode::Opaque && d.baseColor.a < 1.0f) {
    d.blend = BlendMode::Alpha;
    d.depthWrite = false;
    // Queue 2000 moves to 3000 to be sorted with blended items; one already at 2500 or above keeps
    // its place.
    if (d.renderQueue < RenderQueues::FirstTransparent) d.renderQueue = RenderQueues::Transparent;
  }
  // A fade or a hit flash changes a shown material every frame: its values
  // go into the slot it has instead of a new one.
  if (!sameRenderer || !renderer.ReplaceMaterial(_gpu, d)) _gpu = renderer.CreateMaterial(d);
  // Recorded last, for the early return above and for RealizedTexture. The epoch test before
  // ReplaceMaterial keeps a handle from one renderer from being used on another.
  _gpuEpoch = epoch;
  _gpuVersion = _version;
  _gpuTexture = texture;
  return _gpu;
}

}  // namespace engine
