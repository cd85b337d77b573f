#pragma once
// A colour + depth picture a camera can draw into and a material can show
// (the heroine's viewer). Made in code with its size, or by name so that a
// camera and a material in one document share it; the GPU target is made
// when a renderer exists and the texture is first used.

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

  // The GPU target for the running renderer; empty when headless.
  RenderTargetHandle target();

 private:
  int _width;
  int _height;
  RenderTargetHandle _target;
  uint64_t _epoch = 0;  // renderer instance the target belongs to
};

}  // namespace engine
