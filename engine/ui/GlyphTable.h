#pragma once
// The font's rasterised glyphs by codepoint, pixel size and weight: an
// open-addressed table over one store, both given their room when the font
// loads, so a glyph first needed in play (a digit no damage number has shown
// yet) is filed without allocating. Past that room both double.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

struct GlyphInfo {
  float advance = 0;          // pixels to the next pen position
  int left = 0, top = 0;      // bitmap offset from the pen: right, up
  int width = 0, height = 0;  // bitmap size in pixels
  Vector4 uv;                 // u0, v0 (top), u1, v1 (bottom) in the atlas
};

class GlyphTable {
 public:
  static constexpr size_t kRoom = 4096;  // glyphs held before the first growth

  GlyphTable();
  // Null when that glyph has not been filed.
  const GlyphInfo* Find(uint32_t codepoint, int pixelSize, bool bold) const;
  // Files a glyph not yet held. The reference holds until the next Add or Clear.
  const GlyphInfo& Add(uint32_t codepoint, int pixelSize, bool bold, const GlyphInfo& glyph);
  void Clear();
  size_t size() const { return _store.size(); }

 private:
  static uint64_t Key(uint32_t codepoint, int pixelSize, bool bold);
  size_t SlotOf(uint64_t key) const;  // where `key` is, or the free slot it would take
  void Grow();

  std::vector<uint64_t> _keys;     // per slot; kFree where none
  std::vector<uint32_t> _indices;  // per slot, into _store
  std::vector<GlyphInfo> _store;
};

}  // namespace engine::ui
