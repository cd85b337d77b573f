/*
 * Builds the complete PNG in memory and then writes it in one go: rows are filtered into raw,
 * deflated into packed and wrapped in header, data and end chunks. The target file is opened only
 * after compression has succeeded, so earlier failures leave an existing file untouched. A failure
 * while writing can leave a partial one.
 */
#include "engine/render/PngWrite.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

namespace engine {

namespace {

// Most significant byte first, as PNG wants: 640 is stored as 0, 0, 2, 128.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  const uint8_t b[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                        static_cast<uint8_t>(v)};
  out.insert(out.end(), b, b + 4);
}

// Length, type, data, and the CRC over type and data.
void Chunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
  Put32(out, static_cast<uint32_t>(size));
  // Taken after the length is written, because the checksum leaves the length out. The length
  // itself counts only the data, not the type or checksum.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size) out.insert(out.end(), data, data + size);
  Put32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

}  // namespace

bool WritePngFast(const std::string& path, const Image& image, std::string* error) {
  const size_t w = static_cast<size_t>(image.width), h = static_cast<size_t>(image.height);
  // Four bytes per pixel, so a 2 x 3 image needs 24. The row pointers below rely on this match.
  if (image.empty() || image.pixels.size() != w * h * 4)
    return Fail(error, "png '" + path + "': image is empty or its pixel buffer does not match its size");

  // Filter "Up" (type 2): each byte minus the one above it; flat art turns to zeros.
  const size_t stride = w * 3 + 1;
  std::vector<uint8_t> raw(stride * h);
  for (size_t y = 0; y < h; ++y) {
    uint8_t* row = &raw[y * stride];
    // The first row has nothing above it and is stored unfiltered, as type 0.
    row[0] = y == 0 ? 0 : 2;
    const uint8_t* px = &image.pixels[y * w * 4];
    const uint8_t* above = y == 0 ? nullptr : &image.pixels[(y - 1) * w * 4];
    // The difference wraps at 256: 10 below 12 is stored as 254, and a reader adding 12 gets 266,
    // which wraps back to 10.
    for (size_t x = 0; x < w; ++x)
      for (size_t c = 0; c < 3; ++c)
        row[1 + x * 3 + c] = static_cast<uint8_t>(px[x * 4 + c] - (above ? above[x * 4 + c] : 0));
  }
  // Holds the buffer's capacity going in and the real compressed length after compress2, which is
  // why the data chunk takes this and not packed.size().
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 1) != Z_OK)
    return Fail(error, "png '" + path + "': compression failed");

  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  Put32(header, static_cast<uint32_t>(w));
  Put32(header, static_cast<uint32_t>(h));
  const uint8_t rest[5] = {8, 2, 0, 0, 0};  // 8 bits, RGB, deflate, adaptive filters, no interlace
  header.insert(header.end(), rest, rest + 5);
  Chunk(file, "IHDR", header.data(), header.size());
  Chunk(file, "IDAT", packed.data(), packedSize);
  Chunk(file, "IEND", nullptr, 0);

  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return Fail(error, "png '" + path + "': cannot write the file");
  const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  // The file is closed even after a failed write, and the close result counts because buffered
  // bytes may reach the disk only then.
  if (std::fclose(f) != 0 || !ok) return Fail(error, "png '" + path + "': cannot write the file");
  return true;
}

}  // namespace engine
