#include "engine/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

Image FromStb(unsigned char* data, int w, int h) {
  Image img;
  img.width = w;
  img.height = h;
  img.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return img;
}
}  // namespace

Image LoadPng(const std::string& path, std::string* error) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) {
    SetError(error, "image '" + path + "': " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot read"));
    return {};
  }
  return FromStb(data, w, h);
}

Image DecodePng(const std::vector<uint8_t>& bytes, const std::string& sourceName, std::string* error) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!data) {
    SetError(error, "image '" + sourceName + "': " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot decode"));
    return {};
  }
  return FromStb(data, w, h);
}

bool WritePng(const std::string& path, const Image& image, bool withAlpha, std::string* error) {
  if (image.empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
    SetError(error, "png '" + path + "': image is empty or its pixel buffer does not match its size");
    return false;
  }
  int ok;
  if (withAlpha) {
    ok = stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4);
  } else {
    std::vector<uint8_t> rgb(static_cast<size_t>(image.width) * image.height * 3);
    for (size_t i = 0, n = rgb.size() / 3; i < n; ++i) std::memcpy(&rgb[i * 3], &image.pixels[i * 4], 3);
    ok = stbi_write_png(path.c_str(), image.width, image.height, 3, rgb.data(), image.width * 3);
  }
  if (!ok) SetError(error, "png '" + path + "': cannot write the file");
  return ok != 0;
}

void FlipRows(Image& image) {
  const size_t row = static_cast<size_t>(image.width) * 4;
  for (int y = 0; y < image.height / 2; ++y)
    std::swap_ranges(image.pixels.begin() + y * row, image.pixels.begin() + (y + 1) * row,
                     image.pixels.begin() + (image.height - 1 - y) * row);
}

}  // namespace engine
