/*
 * Turns characters into glyph metrics and atlas coordinates, and keeps the atlas pixels in CPU
 * memory until a renderer asks for them. Glyph() answers from the table when it can; otherwise it
 * rasterises with FreeType, has Pack() find a place and PrepareRows() make the rows exist, copies
 * the coverage in and widens the dirty row range. Texture() later uploads that range and empties
 * it. One FreeType face serves every size, so SetSize() has to run before the face is read. When
 * the atlas is full everything in it is dropped, and coordinates handed out earlier no longer
 * match.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

struct Font::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int size = 0;
  // The face goes first: closing the library also frees its faces, so the other order would free
  // the face twice. Either pointer is null when Load() stopped halfway.
  ~Face() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

std::unique_ptr<Font> Font::Load(const std::string& file, std::string* error) {
  std::unique_ptr<Font> font(new Font());
  font->_face = std::make_unique<Face>();
  if (FT_Init_FreeType(&font->_face->library) != 0) {
    if (error) *error = "FreeType could not start";
    return nullptr;
  }
  if (FT_New_Face(font->_face->library, file.c_str(), 0, &font->_face->face) != 0) {
    if (error) *error = "font \"" + file + "\": cannot be opened as a font";
    return nullptr;
  }
  // Each entry starts with a line height of -1, which LineHeight() takes as not read yet.
  font->_metrics.resize(256);
  // Rows are cleared as glyphs reach them: a start clears and uploads the
  // few rows its text needs, not the whole 16 MB page (tens of ms on a
  // software rasteriser's first frame).
  font->_atlas.reserve(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4);
  return font;
}

// Rows are only ever added. Load() reserved the full 2048 x 2048 x 4 bytes, so growing here does
// not move the pixels. New rows count as dirty even before a glyph lands in them, so their clear
// pixels are uploaded too.
void Font::PrepareRows(int rows) {
  const int had = preparedRows();
  if (rows <= had) return;
  // White, clear: the glyph's coverage is the alpha, its colour the vertices'.
  _atlas.resize(static_cast<size_t>(rows) * kAtlasSize * 4, 255);
  // The + 3 starts at the alpha byte of the first new row, and each step of 4 goes to the next
  // pixel's alpha.
  for (size_t i = static_cast<size_t>(had) * kAtlasSize * 4 + 3; i < _atlas.size(); i += 4) _atlas[i] = 0;
  _dirtyY0 = std::min(_dirtyY0, had);
  _dirtyY1 = std::max(_dirtyY1, rows);
}

Font* Font::Default() {
  // Runs once, so a failed load is remembered as null and not tried again.
  static std::unique_ptr<Font> font = [] {
    std::string error;
    auto f = Load(kDefaultPath, &error);
    if (!f) Log::Error(error);
    return f;
  }();
  return font.get();
}

Font::~Font() = default;

void Font::SetSize(int pixelSize) {
  if (_face->size == pixelSize) return;
  // Width 0 tells FreeType to use the height for both.
  FT_Set_Pixel_Sizes(_face->face, 0, static_cast<FT_UInt>(pixelSize));
  _face->size = pixelSize;
}

float Font::LineHeight(int pixelSize) {
  const size_t i = static_cast<size_t>(std::max(pixelSize, 0));
  // Room for the sizes the game uses from the start; best fit walks many.
  if (i >= _metrics.size()) _metrics.resize(std::max<size_t>(i + 1, 256));
  // Taken after the resize above, which may move the entries.
  Metrics& m = _metrics[i];
  if (m.lineHeight < 0) {
    SetSize(pixelSize);
    const FT_Size_Metrics& fm = _face->face->size->metrics;
    // FreeType gives these in 64ths of a pixel: 1536 means 24 pixels.
    m.lineHeight = fm.height / 64.0f;
    m.ascender = fm.ascender / 64.0f;
  }
  return m.lineHeight;
}

float Font::Ascender(int pixelSize) {
  // Called for its side effect: it makes the entry exist and fills in the ascender.
  LineHeight(pixelSize);
  return _metrics[static_cast<size_t>(std::max(pixelSize, 0))].ascender;
}

// The colour bytes stay white, so clearing alpha is enough. All prepared rows become dirty because
// the GPU copy still shows the old glyphs.
void Font::ResetAtlas() {
  _glyphs.Clear();
  _shelfX = _shelfY = 1;
  _shelfH = 0;
  for (size_t i = 3; i < _atlas.size(); i += 4) _atlas[i] = 0;
  _dirtyY0 = 0;
  _dirtyY1 = preparedRows();
  ++_resets;
  Log::Warning("UI font atlas full: starting over");
}

// Fills shelves from left to right and top to bottom, with one pixel between glyphs. In an empty
// atlas a 10 x 20 glyph lands at (1, 1) and the next starts at x = 12; once the shelf is full, the
// next one starts at y = 1 + 20 + 1 = 22.
bool Font::Pack(int w, int h, int& x, int& y) {
  if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) return false;
  if (_shelfX + w + 1 > kAtlasSize) {
    _shelfY += _shelfH + 1;
    _shelfX = 1;
    _shelfH = 0;
  }
  if (_shelfY + h + 1 > kAtlasSize) return false;
  x = _shelfX;
  y = _shelfY;
  _shelfX += w + 1;
  _shelfH = std::max(_shelfH, h);
  return true;
}

const GlyphInfo& Font::Glyph(uint32_t cp, int pixelSize, bool bold) {
  if (const GlyphInfo* known = _glyphs.Find(cp, pixelSize, bold)) return *known;
  GlyphInfo g;
  SetSize(pixelSize);
  FT_Face face = _face->face;
  // A character that fails to load is still filed, as an empty glyph with no advance, so it is not
  // tried again on each use.
  if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
    FT_GlyphSlot slot = face->glyph;
    float extra = 0;
    if (bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      // Synthetic bold: thicken the outline by a 24th of the size.
      FT_Pos strength = static_cast<FT_Pos>(pixelSize * 64 / 24);
      // At size 48 the strength is 128 units, or 2 pixels across and 1 up; the advance grows by
      // the same 2 pixels.
      FT_Outline_EmboldenXY(&slot->outline, strength, strength / 2);
      extra = strength / 64.0f;
    }
    g.advance = slot->advance.x / 64.0f + extra;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
      const FT_Bitmap& bm = slot->bitmap;
      int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
      int x = 0, y = 0;
      // Blank glyphs such as a space have no bitmap and take no room, but keep their advance.
      if (w > 0 && h > 0 && !Pack(w, h, x, y)) {
        ResetAtlas();
        // Starts again from the load, now with an empty table and atlas.
        return Glyph(cp, pixelSize, bold);
      }
      // With the clear row under it, which a filtered read at its edge reaches.
      PrepareRows(std::min(y + h + 1, kAtlasSize));
      for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
          _atlas[(static_cast<size_t>(y + row) * kAtlasSize + x + col) * 4 + 3] = bm.buffer[row * bm.pitch + col];
      g.left = slot->bitmap_left;
      g.top = slot->bitmap_top;
      g.width = w;
      g.height = h;
      const float inv = 1.0f / kAtlasSize;
      g.uv = {x * inv, y * inv, (x + w) * inv, (y + h) * inv};
      if (h > 0) {
        _dirtyY0 = std::min(_dirtyY0, y);
        _dirtyY1 = std::max(_dirtyY1, y + h);
      }
    }
  }
  return _glyphs.Add(cp, pixelSize, bold, g);
}

TextureHandle Font::Texture(Renderer& renderer) {
  // A new texture holds nothing yet, so every prepared row is marked for upload.
  if (_owner != &renderer || renderer.TextureSize(_texture).x <= 0) {
    TextureDef def;
    // Rows no glyph has reached are never read: only the prepared ones go up.
    _texture = renderer.CreateTexture(kAtlasSize, kAtlasSize, nullptr, def);
    _owner = &renderer;
    _dirtyY0 = 0;
    _dirtyY1 = preparedRows();
  }
  if (_dirtyY1 > _dirtyY0) {
    renderer.UpdateTexture(_texture, 0, _dirtyY0, kAtlasSize, _dirtyY1 - _dirtyY0,
                           _atlas.data() + static_cast<size_t>(_dirtyY0) * kAtlasSize * 4);
    // An empty range is stored as (2048, 0), so the next min and max take the new rows as they
    // are.
    _dirtyY0 = kAtlasSize;
    _dirtyY1 = 0;
  }
  return _texture;
}

}  // namespace engine::ui
