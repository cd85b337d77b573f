#pragma once
// View and projection matrices for the engine's left-handed, y-up space.
// View space: +x right, +y up, +z away from the camera. Clip space is GL's:
// x, y, z in -w..w, with z = -w at the near plane and +w at the far plane.

#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace engine {

// World to view for a camera at `position` turned by `rotation`.
Matrix4x4 ViewMatrix(Vector3 position, Quaternion rotation);
// fovY in degrees, aspect = width / height.
Matrix4x4 PerspectiveMatrix(float fovYDegrees, float aspect, float nearClip, float farClip);
// halfHeight in world units.
Matrix4x4 OrthographicMatrix(float halfHeight, float aspect, float nearClip, float farClip);
Matrix4x4 ProjectionMatrix(const CameraDef& camera, float aspect);

// Inverse of a rigid or scaled transform (general 4x4 inverse).
Matrix4x4 Inverse(const Matrix4x4& m);

Vector4 MultiplyVector4(const Matrix4x4& m, Vector4 v);

// World point to target pixels (origin top-left, y down) for a camera drawing
// into a `width` x `height` target; z of the result is the view depth.
// Returns false when the point is behind the camera.
bool WorldToPixel(const CameraDef& camera, int width, int height, Vector3 world, Vector3* pixel);

// Where a `srcW` x `srcH` picture lands, scaled to fit and centred, in a
// `dstW` x `dstH` window (letterbox or pillarbox bars around it).
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};
PixelRect LetterboxRect(int srcW, int srcH, int dstW, int dstH);

}  // namespace engine
