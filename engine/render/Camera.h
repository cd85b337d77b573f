#pragma once
// One camera's view for Renderer::RenderCamera. Cameras look along their
// local +z, with +x to the right of the picture and +y up.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/RenderHandles.h"

namespace engine {

enum class ProjectionKind : uint8_t { Perspective, Orthographic };
enum class ClearMode : uint8_t { ColorAndDepth, DepthOnly, Nothing };

// Normalised rectangle of the target, origin at the top-left, 0..1.
struct ViewportRect {
  float x = 0, y = 0, width = 1, height = 1;
};

struct CameraDef {
  Vector3 position = Vector3::zero();
  Quaternion rotation = Quaternion::identity();
  ProjectionKind projection = ProjectionKind::Perspective;
  float fieldOfView = 60.0f;      // vertical, degrees
  float orthographicSize = 5.0f;  // half of the view height, world units
  float nearClip = 0.3f;          // world units
  float farClip = 1000.0f;        // world units
  ViewportRect viewport;
  ClearMode clear = ClearMode::ColorAndDepth;
  Color clearColor{0.19f, 0.3f, 0.47f, 1.0f};
  uint32_t cullingMask = 0xFFFFFFFFu;  // bit n set = draw items on layer n
  float depth = 0;                     // order among cameras: lower renders first (RenderCameras)
  RenderTargetHandle target;           // empty = the screen target
};

}  // namespace engine
