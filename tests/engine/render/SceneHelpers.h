#pragma once
// Small scenes shared by the drawing tests.

#include "engine/render/Projection.h"
#include "tests/engine/GlFixture.h"
#include "tests/engine/render/TestMeshes.h"

namespace engine::testing {

inline CameraDef StageCamera() {
  CameraDef cam;
  cam.position = {0, 12, -7};
  cam.rotation = Quaternion::Euler(60, 0, 0);
  cam.fieldOfView = 40;
  cam.clearColor = {0.55f, 0.8f, 1.0f, 1};
  return cam;
}

// A camera at z = -10 looking along +z at the origin, flat black background.
inline CameraDef FrontCamera() {
  CameraDef cam;
  cam.position = {0, 0, -10};
  cam.fieldOfView = 40;
  cam.clearColor = Color::black();
  return cam;
}

inline MaterialDef Flat(Color c, bool toon = false) {
  MaterialDef m;
  m.baseColor = c;
  m.toon = toon;
  return m;
}

inline Vector3 PixelOf(const CameraDef& cam, Vector3 world, int w = 540, int h = 960) {
  Vector3 px;
  EXPECT_TRUE(WorldToPixel(cam, w, h, world, &px));
  return px;
}

}  // namespace engine::testing
