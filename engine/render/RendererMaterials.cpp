/*
 * Keeps material settings in slots behind handles, and lets callers change them whole or one
 * property at a time by name. A name that matches a MaterialDef field is read and written in the
 * slot's def. Any other name goes into the slot's floats or colors map, so a value set under an
 * unknown name can still be read back. Each call looks the handle up first, and a lookup that
 * finds nothing leaves the materials unchanged.
 */
#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/detail/RendererState.h"

namespace engine {

MaterialHandle Renderer::CreateMaterial(const MaterialDef& def) {
  MaterialSlot m;
  m.def = def;
  // Clamped on the stored copy, as in ReplaceMaterial and SetFloat, so a slot holds 1 to 8 steps
  // whichever way the value came in: 0 becomes 1 and 12 becomes 8.
  m.def.rampSteps = std::clamp(def.rampSteps, 1, 8);
  return s_->materials.Add(std::move(m));
}

// Fields not assigned here, such as shadeColor and uvTransform, keep MaterialDef's defaults.
MaterialDef MaterialDefOf(const MaterialData& data) {
  MaterialDef d;
  d.baseColor = data.baseColor;
  d.toon = data.toon;
  d.emissive = data.emissive;
  d.lineWidth = data.lineWidth;
  d.lineColor = data.lineColor;
  d.cull = data.doubleSided ? CullMode::Off : CullMode::Back;
  if (data.transparent) {
    d.blend = BlendMode::Alpha;
    d.renderQueue = RenderQueues::Transparent;
    // Without depth writes, a transparent surface does not hide what is drawn behind it
    // afterwards.
    d.depthWrite = false;
  }
  return d;
}

MaterialHandle Renderer::CreateMaterial(const MaterialData& data, TextureHandle texture) {
  MaterialDef d = MaterialDefOf(data);
  d.texture = texture;
  // Goes through the other overload so that the ramp clamp applies here too.
  return CreateMaterial(d);
}

void Renderer::DestroyMaterial(MaterialHandle material) { s_->materials.Remove(material); }

bool Renderer::ReplaceMaterial(MaterialHandle material, const MaterialDef& def) {
  MaterialSlot* m = s_->materials.Get(material);
  if (!m) return false;
  m->def = def;
  m->def.rampSteps = std::clamp(def.rampSteps, 1, 8);
  // Named values outside the def belong to the old material. Left in place, they would still be
  // returned by GetFloat and GetColor after the replacement.
  m->floats.clear();
  m->colors.clear();
  return true;
}

// Whole-number properties drop the fraction: RampSteps 3.9 is stored as 3, and 0.5 becomes 0 and
// is then clamped to 1. Alpha shares storage with the base colour, so a later SetColor of Color
// overwrites it.
bool Renderer::SetFloat(MaterialHandle material, const std::string& name, float value) {
  MaterialSlot* m = s_->materials.Get(material);
  if (!m) return false;
  if (name == MaterialProps::LineWidth)
    m->def.lineWidth = value;
  else if (name == MaterialProps::Alpha)
    m->def.baseColor.a = value;
  else if (name == MaterialProps::RampSteps)
    m->def.rampSteps = std::clamp(static_cast<int>(value), 1, 8);
  else if (name == MaterialProps::RenderQueue)
    m->def.renderQueue = static_cast<int>(value);
  else
    m->floats[name] = value;
  return true;
}

bool Renderer::SetColor(MaterialHandle material, const std::string& name, Color value) {
  MaterialSlot* m = s_->materials.Get(material);
  if (!m) return false;
  if (name == MaterialProps::Color)
    m->def.baseColor = value;
  else if (name == MaterialProps::LineColor)
    m->def.lineColor = value;
  else if (name == MaterialProps::EmissionColor)
    m->def.emissive = value;
  else if (name == MaterialProps::ShadeColor)
    m->def.shadeColor = value;
  else if (name == MaterialProps::MainTexST)
    m->def.uvTransform = {value.r, value.g, value.b, value.a};
  else
    m->colors[name] = value;
  return true;
}

// The fallback is for a dead handle or a name missing from the map. Def-backed names give the
// stored value, so RampSteps set to 12 reads back as 8.
float Renderer::GetFloat(MaterialHandle material, const std::string& name, float fallback) const {
  const MaterialSlot* m = s_->materials.Get(material);
  if (!m) return fallback;
  if (name == MaterialProps::LineWidth) return m->def.lineWidth;
  if (name == MaterialProps::Alpha) return m->def.baseColor.a;
  if (name == MaterialProps::RampSteps) return static_cast<float>(m->def.rampSteps);
  if (name == MaterialProps::RenderQueue) return static_cast<float>(m->def.renderQueue);
  auto it = m->floats.find(name);
  return it == m->floats.end() ? fallback : it->second;
}

Color Renderer::GetColor(MaterialHandle material, const std::string& name, Color fallback) const {
  const MaterialSlot* m = s_->materials.Get(material);
  if (!m) return fallback;
  if (name == MaterialProps::Color) return m->def.baseColor;
  if (name == MaterialProps::LineColor) return m->def.lineColor;
  if (name == MaterialProps::EmissionColor) return m->def.emissive;
  if (name == MaterialProps::ShadeColor) return m->def.shadeColor;
  if (name == MaterialProps::MainTexST) {
    const Vector4& t = m->def.uvTransform;
    // Mirrors SetColor, which packs r, g, b, a into x, y, z, w.
    return {t.x, t.y, t.z, t.w};
  }
  auto it = m->colors.find(name);
  return it == m->colors.end() ? fallback : it->second;
}

void Renderer::SetTexture(MaterialHandle material, TextureHandle texture) {
  if (MaterialSlot* m = s_->materials.Get(material)) m->def.texture = texture;
}

// Points into the slot rather than at a copy: later setters show through it, and it must not be
// used once the material is destroyed.
const MaterialDef* Renderer::GetMaterial(MaterialHandle material) const {
  const MaterialSlot* m = s_->materials.Get(material);
  return m ? &m->def : nullptr;
}

}  // namespace engine
