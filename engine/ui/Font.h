#pragma once
// A FreeType face with a glyph atlas. Glyphs are rasterised on first use at
// the pixel size asked for and packed into one RGBA atlas (white, coverage
// in alpha) on the CPU, so text lays out headless; drawing uploads the parts
// of the atlas that changed since the last upload.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderHandles.h"
#include "engine/ui/GlyphTable.h"

namespace engine {
class Renderer;
}

namespace engine::ui {

class Font {
 public:
  static constexpr const char* kDefaultPath = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
  static constexpr int kAtlasSize = 2048;  // pixels per side

  // Null and a message naming the file when it cannot be opened.
  static std::unique_ptr<Font> Load(const std::string& file, std::string* error = nullptr);
  // The game's font (IPA Gothic), loaded once; null (logged) when missing.
  static Font* Default();
  ~Font();

  // Rasterised on first use; the reference holds until the next call.
  const GlyphInfo& Glyph(uint32_t codepoint, int pixelSize, bool bold);
  float LineHeight(int pixelSize);  // baseline to baseline
  float Ascender(int pixelSize);    // baseline to the top of the tallest glyphs

  // The atlas on `renderer`, with every change uploaded.
  TextureHandle Texture(Renderer& renderer);
  // Drops the GPU copy (its renderer is gone); the next Texture() makes a new one.
  void ForgetTexture() {
    _owner = nullptr;
    _texture = {};
  }
  // How often the atlas filled up and started over (glyphs then re-rasterise).
  int atlasResets() const { return _resets; }
  // The atlas's rows from the top down to the lowest a glyph has reached (the rest is never read).
  const std::vector<uint8_t>& atlasPixels() const { return _atlas; }
  int preparedRows() const { return static_cast<int>(_atlas.size() / (static_cast<size_t>(kAtlasSize) * 4)); }

 private:
  Font() = default;
  void SetSize(int pixelSize);
  bool Pack(int w, int h, int& x, int& y);
  void PrepareRows(int rows);  // clears rows up to `rows` that no glyph reached yet
  void ResetAtlas();

  struct Face;
  std::unique_ptr<Face> _face;
  GlyphTable _glyphs;
  struct Metrics {
    float lineHeight = -1, ascender = 0;  // a negative height: not read yet
  };
  std::vector<Metrics> _metrics;  // by pixel size, each read once from the face
  std::vector<uint8_t> _atlas;
  int _shelfX = 1, _shelfY = 1, _shelfH = 0;
  int _dirtyY0 = kAtlasSize, _dirtyY1 = 0;  // rows changed since the last upload
  int _resets = 0;
  const Renderer* _owner = nullptr;
  TextureHandle _texture;
};

}  // namespace engine::ui
