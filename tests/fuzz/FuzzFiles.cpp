// Binary files users may drop in: models and images; and scripted input.
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/model/Gltf.h"
#include "engine/render/Image.h"
#include "tests/fuzz/FuzzTargets.h"

namespace pomra::fuzz {

int Gltf(const uint8_t* data, size_t size) {
  std::vector<unsigned char> bytes(data, data + size);
  // The result is dropped: a refusal is fine, only a crash or sanitizer report counts.
  engine::LoadGltfFromMemory(bytes, "fuzz.glb");
  return 0;
}

int Png(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  engine::Image image = engine::DecodePng(bytes, "fuzz.png");
  // A decoded image holds four bytes a pixel, so 3 x 2 must give 24. Widening width first keeps
  // the product from overflowing int.
  if (!image.empty() && image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) std::abort();
  return 0;
}

int InputScript(const uint8_t* data, size_t size) {
  engine::InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.jsonl");
  return 0;
}

}  // namespace pomra::fuzz
