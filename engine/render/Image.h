#pragma once
// RGBA8 pictures on the CPU: PNG files in and out, screenshots.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Rows top first, 4 bytes per pixel (r, g, b, a).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
  const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
  Color ColorAt(int x, int y) const {
    const uint8_t* p = at(x, y);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }
};

// Larger images are refused from their header, before any decoding.
inline constexpr uint32_t kMaxImageSide = 8192;
inline constexpr uint64_t kMaxImagePixels = uint64_t{4096} * 4096;
inline constexpr uint64_t kMaxPngFileBytes = 64ull << 20;

// Empty image and a message naming the file on failure. Only PNG is read
// (by its signature, whatever the file is called).
Image LoadPng(const std::string& path, std::string* error = nullptr);
// Why `bytes` will not be decoded (not PNG, too large), or empty.
std::string RefusePng(const std::vector<uint8_t>& bytes);
// Decodes PNG bytes; `sourceName` is used in the error message.
Image DecodePng(const std::vector<uint8_t>& bytes, const std::string& sourceName, std::string* error = nullptr);
// Returns false and a message on failure. `withAlpha` = false writes RGB.
bool WritePng(const std::string& path, const Image& image, bool withAlpha = true, std::string* error = nullptr);

// Reverses the row order (GL read-backs come bottom row first).
void FlipRows(Image& image);

}  // namespace engine
