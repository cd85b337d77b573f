#pragma once
// A colour + depth picture a camera can draw into and a material can show
// (the heroine's viewer). Made in code with its size, or by name so that a
// camera and a material in one document share it; the GPU target is made
// when a renderer exists and the texture is first used.
//
// The size asked for is the most the picture is ever drawn at. The UI tells
// the texture how large it showed it (NoteShown), and the GPU target follows
// that: a viewer asked for at 2048 x 2048 and shown in a 300-pixel frame
// shades 300 x 300 pixels, not four million. A camera draws into it only
// while something showed it in the frame before (or before it was first
// shown), so a viewer behind a closed dialog costs nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/RenderHandles.h"

namespace engine {

class RenderTexture {
 public:
  RenderTexture(int width, int height) : _width(width), _height(height) {}
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  static std::shared_ptr<RenderTexture> Create(int width, int height);
  // The texture of that name, made with this size on first use (later sizes are ignored).
  static std::shared_ptr<RenderTexture> Named(const std::string& name, int width = 2048, int height = 2048);
  // Forgets every named texture (tests).
  static void ClearNamed();

  int width() const { return _width; }
  int height() const { return _height; }

  // The GPU target for the running renderer; empty when headless. Its size
  // is DrawSize(), remade when that grows or falls to half.
  RenderTargetHandle target();

  // The UI drew this texture `width` x `height` target pixels large this frame.
  void NoteShown(float width, float height);
  // Whether a camera should draw into it this frame.
  bool WantsDrawing() const;
  // The pixel size the GPU target should have now: what was shown in the
  // frame before, in the asked-for aspect, at most the asked-for size; the
  // screen's size before it was ever shown.
  void DrawSize(int* width, int* height) const;

 private:
  int _width;
  int _height;
  RenderTargetHandle _target;
  int _targetWidth = 0, _targetHeight = 0;
  uint64_t _epoch = 0;  // renderer instance the target belongs to
  // What the UI showed: the largest size in the frame `_shownFrame`, and the
  // complete figure of the frame before it.
  int64_t _shownFrame = -1;
  float _shownWidth = 0, _shownHeight = 0;
  float _lastWidth = 0, _lastHeight = 0;
  int64_t _lastFrame = -1;
};

}  // namespace engine
