#pragma once
// What a material looks like, filled by data and handed to Renderer::CreateMaterial.
// Named properties ("_LineWidth", "_LineColor", ...) can be changed afterwards
// through Renderer::SetFloat / SetColor.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/RenderHandles.h"

namespace engine {

namespace RenderQueues {
inline constexpr int Opaque = 2000;
inline constexpr int BlobShadow = 2450;  // after opaque ground and characters, before effects
inline constexpr int Transparent = 3000;
inline constexpr int Laser = 3100;
// Items at or above this queue are blended and sorted back to front.
inline constexpr int FirstTransparent = 2500;
}  // namespace RenderQueues

enum class BlendMode : uint8_t {
  Opaque,    // no blending, depth written
  Alpha,     // src alpha / one minus src alpha (fades)
  Additive,  // src alpha / one (glows, lasers)
};

enum class CullMode : uint8_t { Back, Front, Off };

struct MaterialDef {
  Color baseColor = Color::white();            // "_Color"; alpha drives fades when blended
  TextureHandle texture;                       // empty = white
  bool toon = true;                            // banded lighting; false = unlit (colour * texture + emissive)
  int rampSteps = 3;                           // "_RampSteps": 2 or 3 bands of light
  Color shadeColor{0.5f, 0.48f, 0.62f, 1.0f};  // "_ShadeColor": light multiplier in the darkest band
  Color emissive = Color::black();             // "_EmissionColor": added after lighting
  Vector4 uvTransform{1, 1, 0, 0};   // "_MainTex_ST" (as a colour r, g, b, a): uv * (x, y) + (z, w); scrolling
  float lineWidth = 0.0f;            // "_LineWidth": outline thickness in world units; 0 = none
  Color lineColor = Color::black();  // "_LineColor"
  int renderQueue = RenderQueues::Opaque;
  BlendMode blend = BlendMode::Opaque;
  CullMode cull = CullMode::Back;
  bool depthWrite = true;  // ignored (off) for blended materials

  bool operator==(const MaterialDef&) const = default;
};

// Names understood by SetFloat / SetColor. Any other name is stored and can be
// read back, but does not change the picture.
struct MaterialData;
// The drawing settings a model's material asks for (texture left empty).
MaterialDef MaterialDefOf(const MaterialData& data);

namespace MaterialProps {
inline constexpr const char* Color = "_Color";
inline constexpr const char* ShadeColor = "_ShadeColor";
inline constexpr const char* EmissionColor = "_EmissionColor";
inline constexpr const char* LineColor = "_LineColor";
inline constexpr const char* LineWidth = "_LineWidth";
inline constexpr const char* Alpha = "_Alpha";  // base colour alpha
inline constexpr const char* RampSteps = "_RampSteps";
inline constexpr const char* RenderQueue = "_RenderQueue";
inline constexpr const char* MainTexST = "_MainTex_ST";
}  // namespace MaterialProps

}  // namespace engine
