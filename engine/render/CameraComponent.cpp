/*
 * Turns a camera's settings and its object's transform into pixel sizes, conversions between
 * world, screen and viewport points, and the CameraDef the renderer draws from. Cameras join a
 * registry when constructed and leave it when destroyed; the static lookups walk that registry on
 * each call and filter by current state. The conversions share pixelWidth, pixelHeight and aspect,
 * so a new target texture or rect shifts them all together.
 */
#include "engine/render/CameraComponent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Projection.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

Camera::Camera() { RenderRegistry<Camera>::Add(this); }

Camera::~Camera() { RenderRegistry<Camera>::Remove(this); }

void Camera::Awake() {
  // A texture assigned before Awake wins; the name is only used when there is none.
  if (!targetTextureName.empty() && !targetTexture)
    targetTexture = RenderTexture::Named(targetTextureName, targetTextureSize, targetTextureSize);
}

Camera* Camera::main() {
  // Cameras register in their constructor, so a listed one may have no object yet; that test comes
  // first.
  for (Camera* c : RenderRegistry<Camera>::All())
    if (c->gameObject() && !c->destroyed() && c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
  // Appends to `out` without clearing it.
  for (Camera* c : RenderRegistry<Camera>::All())
    if (c->gameObject() && !c->destroyed() && c->isActiveAndEnabled()) out.push_back(c);
}

int Camera::pixelWidth() const {
  const int w = targetTexture ? targetTexture->width() : Screen::width();
  // At least 1, so aspect() cannot divide by zero. A 1920 wide target with rect.z 0.5 gives 960.
  return std::max(1, static_cast<int>(std::lround(w * rect.z)));
}

int Camera::pixelHeight() const {
  const int h = targetTexture ? targetTexture->height() : Screen::height();
  return std::max(1, static_cast<int>(std::lround(h * rect.w)));
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

// A strip along the bottom, rect y 0 and height 0.25, gets viewport y 0.75.
CameraDef Camera::ToDef() const {
  CameraDef d;
  d.position = transform()->position();
  d.rotation = transform()->rotation();
  d.projection = orthographic ? ProjectionKind::Orthographic : ProjectionKind::Perspective;
  d.fieldOfView = fieldOfView;
  d.orthographicSize = orthographicSize;
  d.nearClip = nearClipPlane;
  d.farClip = farClipPlane;
  // Our rect counts from the bottom, the renderer's viewport from the top.
  d.viewport = {rect.x, 1.0f - rect.y - rect.w, rect.z, rect.w};
  d.clear = clearFlags == CameraClearFlags::SolidColor ? ClearMode::ColorAndDepth
            : clearFlags == CameraClearFlags::Depth    ? ClearMode::DepthOnly
                                                       : ClearMode::Nothing;
  d.clearColor = backgroundColor;
  d.cullingMask = cullingMask;
  d.depth = depth;
  return d;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  // Measured in world units: the camera object's scale does not stretch the view.
  const Vector3 rel = transform()->rotation().inverse() * (world - transform()->position());
  const int w = pixelWidth(), h = pixelHeight();
  float nx, ny;  // -1..1 across the viewport
  if (orthographic) {
    nx = rel.x / (orthographicSize * aspect());
    ny = rel.y / orthographicSize;
  } else {
    // Half the view height at distance 1: 60 degrees gives 0.577, so 10 units away a point 5.77
    // above the axis has ny = 1.
    const float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Keeps the division finite for points level with the camera. Points behind it keep their
    // negative z and come out mirrored, so check the returned z.
    const float z = std::abs(rel.z) < 1e-6f ? 1e-6f : rel.z;
    nx = rel.x / (z * t * aspect());
    ny = rel.y / (z * t);
  }
  // Recovers the whole target from the viewport, so rect needs a nonzero width and height. With w
  // 960 and rect.z 0.5, fullW is 1920; at rect.x 0.5 the centre lands on 960 + 480 = 1440.
  const float fullW = w / rect.z, fullH = h / rect.w;
  return {rect.x * fullW + (nx * 0.5f + 0.5f) * w, rect.y * fullH + (ny * 0.5f + 0.5f) * h, rel.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 s = WorldToScreenPoint(world);
  // Divides by the whole target, not by this camera's part: the 1440 above becomes 0.75.
  const float fullW = pixelWidth() / rect.z, fullH = pixelHeight() / rect.w;
  return {s.x / fullW, s.y / fullH, s.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const int w = pixelWidth(), h = pixelHeight();
  const float fullW = w / rect.z, fullH = h / rect.w;
  const float nx = ((screen.x - rect.x * fullW) / w) * 2 - 1;
  const float ny = ((screen.y - rect.y * fullH) / h) * 2 - 1;
  Vector3 rel;
  if (orthographic) {
    rel = {nx * orthographicSize * aspect(), ny * orthographicSize, screen.z};
  } else {
    const float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // At screen.z 0 every pixel gives the camera's own position.
    rel = {nx * screen.z * t * aspect(), ny * screen.z * t, screen.z};
  }
  return transform()->position() + transform()->rotation() * rel;
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  // Orthographic rays are parallel; only their start moves with the pixel.
  if (orthographic) return {nearPoint, transform()->forward()};
  const Vector3 origin = transform()->position();
  // Needs a nonzero nearClipPlane, or nearPoint equals origin and there is no direction to
  // normalize.
  return {nearPoint, (nearPoint - origin).normalized()};
}

}  // namespace engine
