#pragma once
// Per-frame submissions. Everything submitted between BeginFrame and the
// camera renders is drawn by every camera whose culling mask has its layer.
// The renderer copies what it needs, so spans only have to live for the call.

#include <cstdint>
#include <span>

#include "engine/core/Math.h"
#include "engine/render/RenderHandles.h"

namespace engine {

struct DrawItem {
  MeshHandle mesh;
  MaterialHandle material;
  Matrix4x4 model;  // mesh space to world
  int layer = 0;    // 0..31, tested against CameraDef::cullingMask
  // Skinned meshes: up to 64 matrices (joint global * inverse bind), mapping
  // bind-pose mesh space to posed mesh space; `model` applies after them.
  std::span<const Matrix4x4> bones;
  // Blend shape weights (0..1), one per morph target in order; missing = 0.
  std::span<const float> morphWeights;
  int renderQueue = -1;  // -1 = the material's queue
};

// A world-space line billboarded toward the camera (lasers, aim guides).
struct LineDef {
  Vector3 start, end;
  float startWidth = 0.1f, endWidth = 0.1f;  // world units
  Color startColor = Color::white(), endColor = Color::white();
  MaterialHandle material;  // texture, tint and blend; empty = additive white
  int layer = 0;
  int renderQueue = -1;  // -1 = the material's queue (default material: Laser)
};

// One point of a trail polyline; consecutive points form a billboarded strip.
struct TrailPoint {
  Vector3 position;
  float width = 0.1f;  // world units
  Color color = Color::white();
  float u = 0;  // texture coordinate along the trail
};

// One camera-facing particle quad.
struct ParticleQuad {
  Vector3 center;
  Vector2 size{0.2f, 0.2f};  // world units
  float rotation = 0;        // degrees, about the view axis
  Color color = Color::white();
  Vector4 uvRect{0, 0, 1, 1};  // u0, v0, u1, v1
};

// A vertex of ready-made world-space triangles (three per triangle).
struct DynamicVertex {
  Vector3 position;
  Vector2 uv;
  Color color = Color::white();
};

// Dark soft disc on the ground under a character.
struct BlobShadowDef {
  Vector3 position;        // centre on the ground
  float radius = 0.5f;     // world units
  float strength = 0.45f;  // darkness at the centre, 0..1
  int layer = 0;
};

struct DirectionalLightDef {
  Vector3 direction{0.35f, -0.8f, 0.45f};  // the way the light travels, world space
  Color color = Color::white();
  float intensity = 0.8f;  // lit band = ambient + colour * intensity
};

// Floor lights: a few small coloured lights.
struct PointLightDef {
  Vector3 position;
  Color color = Color::white();
  float range = 3.0f;  // world units, light reaches 0 at this distance
  float intensity = 1.0f;
};
inline constexpr int kMaxPointLights = 4;
inline constexpr int kMaxBones = 64;
inline constexpr int kBoneInfluences = 4;  // joints and weights per skinned vertex

// A 2D quad for the UI pass, in target pixels, origin top-left, y down.
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;
};
struct SpriteDef {
  UiRect rect;
  Vector4 uvRect{0, 0, 1, 1};  // u0, v0, u1, v1; v = 0 is the image's top
  TextureHandle texture;       // empty = white
  Color color = Color::white();
  UiRect clip;  // width or height <= 0 = no clipping
};
struct UiVertex {
  Vector2 position;  // target pixels
  Vector2 uv;
  Color color = Color::white();
};

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int cameras = 0;
  // Fragments shaded in the latest frame whose count has come back (the one
  // before this, until Finish() waits for this one); -1 when not counted
  // (see Renderer::CountFragments).
  int64_t fragmentsShaded = -1;
};

}  // namespace engine
