#pragma once
// Pictures on the UI. `Image` shows a sprite (a texture by resource path)
// whole, nine-sliced (corners keep their size, edges and centre stretch) or
// partly filled (gauges, cool-down dials). `RawImage` shows any texture,
// including a render target's, with a chosen part of it.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class Image : public Graphic {
  ENGINE_COMPONENT(Image)
 public:
  std::string sprite;                  // texture resource path ("UI/Common/frame"); empty = white
  Vector4 border;                      // nine-slice insets in sprite pixels: left, bottom, right, top
  ImageType type = ImageType::Simple;  // "imageType" in documents ("type" names the component there)
  bool fillCenter = true;              // sliced: draw the middle piece
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: where the fill starts, 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;  // radial only
  float fillAmount = 1;       // 0..1

  void Serialize(Archive& ar) override {
    Graphic::Serialize(ar);
    ar.AssetPath("sprite", sprite);
    ar("border", border)("imageType", type)("fillCenter", fillCenter)("fillMethod", fillMethod)(
        "fillOrigin", fillOrigin)("fillClockwise", fillClockwise)("fillAmount", fillAmount);
  }

  using Graphic::PopulateMesh;
  void PopulateMesh(UiMesh& mesh, Rect rect) const override;
  UiTextureSource textureSource() const override { return {&sprite, {}, nullptr, true}; }
  void set_fillAmount(float f) { fillAmount = Mathf::Clamp01(f); }
};

class RawImage : public Graphic {
  ENGINE_COMPONENT(RawImage)
 public:
  std::string texturePath;     // by resource path, or
  TextureHandle texture;       // set from code (a render target's texture); wins over the path
  Vector4 uvRect{0, 0, 1, 1};  // x, y, width, height of the part shown; y = 0 at the image top

  void Serialize(Archive& ar) override {
    Graphic::Serialize(ar);
    ar.AssetPath("texture", texturePath);
    ar("uvRect", uvRect);
  }
  using Graphic::PopulateMesh;
  void PopulateMesh(UiMesh& mesh, Rect rect) const override;
  UiTextureSource textureSource() const override { return {&texturePath, texture, nullptr}; }
};

// The geometry of an image in a rect, for a texture of `textureSize` pixels
// (zero when unknown: slicing then takes the borders as they are).
void BuildImageMesh(const Image& image, Rect rect, Vector2 textureSize, UiMesh& mesh);

}  // namespace engine::ui
