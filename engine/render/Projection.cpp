/*
 * Builds view and projection matrices and uses them to turn world points into pixels. Matrices
 * multiply column vectors from the left, the camera looks along +z, and depth runs from -1 at the
 * near plane to 1 at the far one. WorldToPixel() chains the view, the projection and the division
 * by w. LetterboxRect() stands apart and only fits one size inside another.
 */
#include "engine/render/Projection.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include <cmath>
#include <cstring>

namespace engine {

namespace {
// make_mat4 and value_ptr both use column order, so elements keep their places on the way there
// and back.
glm::mat4 ToGlm(const Matrix4x4& m) { return glm::make_mat4(m.m); }
Matrix4x4 FromGlm(const glm::mat4& g) {
  Matrix4x4 r;
  std::memcpy(r.m, glm::value_ptr(g), sizeof(r.m));
  return r;
}
}  // namespace

Matrix4x4 Inverse(const Matrix4x4& m) { return FromGlm(glm::inverse(ToGlm(m))); }

Vector4 MultiplyVector4(const Matrix4x4& m, Vector4 v) {
  return {m.at(0, 0) * v.x + m.at(0, 1) * v.y + m.at(0, 2) * v.z + m.at(0, 3) * v.w,
          m.at(1, 0) * v.x + m.at(1, 1) * v.y + m.at(1, 2) * v.z + m.at(1, 3) * v.w,
          m.at(2, 0) * v.x + m.at(2, 1) * v.y + m.at(2, 2) * v.z + m.at(2, 3) * v.w,
          m.at(3, 0) * v.x + m.at(3, 1) * v.y + m.at(3, 2) * v.z + m.at(3, 3) * v.w};
}

// The rotation is normalised first, because the transpose is the inverse only for a pure rotation.
Matrix4x4 ViewMatrix(Vector3 position, Quaternion rotation) {
  // The inverse of a rotation then translation: transpose the rotation, rotate -position.
  Matrix4x4 world = Matrix4x4::TRS(position, rotation.normalized(), Vector3::one());
  Matrix4x4 v;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) v.at(r, c) = world.at(c, r);
  // An unrotated camera at (0, 0, -10) gets 10 here for z, so the world origin lies at depth 10.
  for (int r = 0; r < 3; ++r)
    v.at(r, 3) = -(v.at(r, 0) * position.x + v.at(r, 1) * position.y + v.at(r, 2) * position.z);
  return v;
}

Matrix4x4 PerspectiveMatrix(float fovYDegrees, float aspect, float nearClip, float farClip) {
  // The cotangent of half the vertical angle: 90 degrees gives 1, and a narrower angle gives more,
  // which enlarges the picture.
  const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 p;
  std::memset(p.m, 0, sizeof(p.m));
  p.at(0, 0) = f / aspect;
  p.at(1, 1) = f;
  // With near 1 and far 3 these two terms are 2 and -3: depth 1 gives -1 / 1 = -1 and depth 3
  // gives 3 / 3 = 1. The clip distances must differ.
  p.at(2, 2) = (farClip + nearClip) / (farClip - nearClip);
  p.at(2, 3) = -2.0f * farClip * nearClip / (farClip - nearClip);
  p.at(3, 2) = 1.0f;  // w = view depth
  return p;
}

Matrix4x4 OrthographicMatrix(float halfHeight, float aspect, float nearClip, float farClip) {
  // Only scales and the depth offset are set, so this depends on a new Matrix4x4 being the
  // identity; w then stays 1 and nothing shrinks with distance.
  Matrix4x4 p;
  p.at(0, 0) = 1.0f / (halfHeight * aspect);
  p.at(1, 1) = 1.0f / halfHeight;
  p.at(2, 2) = 2.0f / (farClip - nearClip);
  p.at(2, 3) = -(farClip + nearClip) / (farClip - nearClip);
  return p;
}

Matrix4x4 ProjectionMatrix(const CameraDef& camera, float aspect) {
  if (camera.projection == ProjectionKind::Orthographic)
    return OrthographicMatrix(camera.orthographicSize, aspect, camera.nearClip, camera.farClip);
  return PerspectiveMatrix(camera.fieldOfView, aspect, camera.nearClip, camera.farClip);
}

bool WorldToPixel(const CameraDef& camera, int width, int height, Vector3 world, Vector3* pixel) {
  const float vw = camera.viewport.width * width, vh = camera.viewport.height * height;
  const float vx = camera.viewport.x * width, vy = camera.viewport.y * height;
  Matrix4x4 view = ViewMatrix(camera.position, camera.rotation);
  Vector4 v = MultiplyVector4(view, {world.x, world.y, world.z, 1});
  // A viewport without height falls back to aspect 1 to avoid dividing by zero.
  Vector4 c = MultiplyVector4(ProjectionMatrix(camera, vh > 0 ? vw / vh : 1.0f), v);
  // In perspective w is the view depth, so this drops points level with or behind the camera.
  // Points off to the sides still return true, with a pixel outside the viewport.
  if (c.w <= 0) return false;
  // Pixel y grows downwards, so ny = 1 lands on the viewport's top edge and 0 in its middle. The z
  // handed back is the view depth, not the projected one.
  const float nx = c.x / c.w, ny = c.y / c.w;
  *pixel = {vx + (nx * 0.5f + 0.5f) * vw, vy + (0.5f - ny * 0.5f) * vh, v.z};
  return true;
}

PixelRect LetterboxRect(int srcW, int srcH, int dstW, int dstH) {
  if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0) return {};
  // The smaller ratio makes both sides fit: 1920 x 1080 into 1024 x 768 scales by 0.533 to 1024 x
  // 576, leaving bars of 96 above and below.
  const double scale = std::min(static_cast<double>(dstW) / srcW, static_cast<double>(dstH) / srcH);
  PixelRect r;
  r.width = static_cast<int>(std::lround(srcW * scale));
  r.height = static_cast<int>(std::lround(srcH * scale));
  r.x = (dstW - r.width) / 2;
  r.y = (dstH - r.height) / 2;
  return r;
}

}  // namespace engine
