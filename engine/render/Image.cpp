/*
 * Reads PNG files into tightly packed RGBA pixels and writes them out again, with stb doing the
 * coding. LoadPng fetches the bytes and passes them to DecodePng, which has RefusePng check
 * signature, size and chunk bounds before the decoder sees them. Failures come back as an empty
 * image or false, with a message if the caller gave somewhere to put it.
 */
#include "engine/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace engine {

namespace {
void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

// Takes over `data`: copies it, then frees it, so the caller must not touch it again. It must hold
// 4 bytes per pixel.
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
  // Opened at the end so that tellg gives the size; the seek back to 0 must precede the read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    SetError(error, "image '" + path + "': cannot open the file");
    return {};
  }
  const auto size = static_cast<uint64_t>(in.tellg());
  // Checked before the buffer is allocated. A failed tellg returns -1, which turns into a huge
  // unsigned number and is refused here too.
  if (size > kMaxPngFileBytes) {
    SetError(error, "image '" + path + "': " + std::to_string(size) + " bytes is more than an image file may have");
    return {};
  }
  in.seekg(0);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    SetError(error, "image '" + path + "': cannot read the file");
    return {};
  }
  return DecodePng(bytes, path, error);
}

std::string RefusePng(const std::vector<uint8_t>& bytes) {
  // The image library would take any format it knows, TGA among them, which
  // has no signature: a few stray bytes then "decode" as a huge picture.
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0) return "not a PNG file";
  if (bytes.size() > kMaxPngFileBytes) return std::to_string(bytes.size()) + " bytes is more than an image file may have";
  // The header chunk comes first: length 13, "IHDR", width and height big-endian.
  if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return "the PNG header is missing";
  // Highest byte first: 0, 0, 1, 0 reads as 256.
  auto be32 = [&](size_t at) {
    return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
           uint32_t{bytes[at + 3]};
  };
  // Width follows the 8 signature bytes, the 4 of the chunk length and the 4 of its type.
  const uint32_t w = be32(16), h = be32(20);
  if (w == 0 || h == 0) return "the PNG header gives no size";
  // The product is widened so it cannot wrap. Both sides of 8192 x 4096 pass, but its pixel count
  // is twice the limit.
  if (w > kMaxImageSide || h > kMaxImageSide || uint64_t{w} * h > kMaxImagePixels)
    return std::to_string(w) + " x " + std::to_string(h) + " is larger than an image may be";
  // Every chunk must lie within the file: the decoder trusts their lengths.
  for (size_t at = 8; at < bytes.size();) {
    // A chunk has 12 bytes besides its data: length, type and checksum. This test also keeps the
    // subtraction in the next one from wrapping.
    if (bytes.size() - at < 12) return "a chunk is cut short";
    const uint32_t length = be32(at);
    if (length > bytes.size() - at - 12) return "a chunk runs past the end of the file";
    if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) break;
    // After the 13 byte header chunk, `at` goes from 8 to 33.
    at += 12 + size_t{length};
  }
  return "";
}

Image DecodePng(const std::vector<uint8_t>& bytes, const std::string& sourceName, std::string* error) {
  if (std::string refused = RefusePng(bytes); !refused.empty()) {
    SetError(error, "image '" + sourceName + "': " + refused);
    return {};
  }
  int w = 0, h = 0, n = 0;
  // The final 4 asks for RGBA whatever the file holds; n receives the file's own channel count.
  // The size limit in RefusePng makes the cast to int fit.
  unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!data) {
    SetError(error, "image '" + sourceName + "': " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot decode"));
    return {};
  }
  return FromStb(data, w, h);
}

bool WritePng(const std::string& path, const Image& image, bool withAlpha, std::string* error) {
  // The writer reads width * height * 4 bytes, so a shorter buffer must not get past here.
  if (image.empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
    SetError(error, "png '" + path + "': image is empty or its pixel buffer does not match its size");
    return false;
  }
  int ok;
  if (withAlpha) {
    ok = stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4);
  } else {
    std::vector<uint8_t> rgb(static_cast<size_t>(image.width) * image.height * 3);
    // Copies three bytes of every four, dropping alpha.
    for (size_t i = 0, n = rgb.size() / 3; i < n; ++i) std::memcpy(&rgb[i * 3], &image.pixels[i * 4], 3);
    ok = stbi_write_png(path.c_str(), image.width, image.height, 3, rgb.data(), image.width * 3);
  }
  if (!ok) SetError(error, "png '" + path + "': cannot write the file");
  return ok != 0;
}

void FlipRows(Image& image) {
  const size_t row = static_cast<size_t>(image.width) * 4;
  // Stops at the middle: with 5 rows, 0 and 4 swap, 1 and 3 swap, and row 2 stays.
  for (int y = 0; y < image.height / 2; ++y)
    std::swap_ranges(image.pixels.begin() + y * row, image.pixels.begin() + (y + 1) * row,
                     image.pixels.begin() + (image.height - 1 - y) * row);
}

}  // namespace engine
