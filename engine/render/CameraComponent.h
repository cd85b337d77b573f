#pragma once
// A camera as a component: it looks along its object's forward (+z). Screen
// points are in pixels of what it draws into (the screen, or its target
// texture) with the origin at the bottom-left and z the distance in front of
// the camera, in world units.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Camera.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags : uint8_t { SolidColor, Depth, Nothing };

class Camera : public Behaviour {
  ENGINE_COMPONENT(Camera)
 public:
  Camera();
  ~Camera() override;

  void Serialize(Archive& ar) override {
    ar("fieldOfView", fieldOfView)("nearClipPlane", nearClipPlane)("farClipPlane", farClipPlane)(
        "orthographic", orthographic)("orthographicSize", orthographicSize)("clearFlags", clearFlags)(
        "backgroundColor", backgroundColor)("cullingMask", cullingMask)("depth", depth)("rect", rect)(
        "targetTextureName", targetTextureName)("targetTextureSize", targetTextureSize);
  }
  void Awake() override;

  // The first enabled camera on an active object tagged "MainCamera", or null.
  static Camera* main();
  // Every enabled camera on an active object, in creation order.
  static void GetAllCameras(std::vector<Camera*>& out);

  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;  // world units
  float farClipPlane = 1000;   // world units
  bool orthographic = false;
  float orthographicSize = 5;  // half of the view height, world units
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  uint32_t cullingMask = 0xFFFFFFFFu;  // bit n = draw objects on layer n
  float depth = 0;                     // lower draws first
  Vector4 rect{0, 0, 1, 1};            // viewport x, y, width, height, 0..1, origin bottom-left
  std::string targetTextureName;       // documents: draw into the named render texture
  int targetTextureSize = 2048;        // pixels, square, for `targetTextureName`

  // Empty = draws to the screen.
  std::shared_ptr<RenderTexture> targetTexture;

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  // `screen.z` is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Ray ScreenPointToRay(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;

  // The renderer's view of this camera (target left empty: the render system fills it).
  CameraDef ToDef() const;
};

}  // namespace engine
