#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

TextSettings Text::settings() const {
  TextSettings s;
  s.fontSize = fontSize;
  s.lineSpacing = lineSpacing;
  s.alignment = alignment;
  s.wrap = wrap;
  s.richText = richText;
  s.bold = fontStyle == FontStyle::Bold;
  s.color = color;
  s.bestFit = resizeTextForBestFit;
  s.minSize = resizeTextMinSize;
  s.maxSize = resizeTextMaxSize;
  return s;
}

TextLayoutResult Text::Layout() const {
  Font* font = Font::Default();
  if (!font) return {};
  return LayoutText(*font, text, RectOf(gameObject()), settings());
}

float Text::preferredWidth() const {
  Font* font = Font::Default();
  if (!font) return 0;
  TextSettings s = settings();
  s.wrap = false;
  s.bestFit = false;
  return LayoutText(*font, text, {0, 0, 1e6f, 1e6f}, s).width;
}

float Text::preferredHeight() const {
  Font* font = Font::Default();
  if (!font) return 0;
  Rect r = RectOf(gameObject());
  r.height = 1e6f;
  return LayoutText(*font, text, r, settings()).height;
}

namespace {
constexpr size_t kVerticesPerGlyph = 6;
// A label's own storage starts with room for this many glyphs and bytes and
// doubles past them, so a score or a timer gaining digits keeps its storage.
constexpr size_t kLeastGlyphs = 8, kLeastBytes = 32;

// Labels are laid out on the main thread one at a time: they share the lists
// a layout works in, so a label shown for the first time needs none of its own.
TextLayoutScratch& SharedScratch() {
  static TextLayoutScratch s;
  return s;
}
TextLayoutResult& SharedLayout() {
  static TextLayoutResult r;
  return r;
}
}  // namespace

void Text::ReserveLayout(size_t length) {
  const size_t bytes = std::max(length, kLeastBytes),
               vertices = length * kVerticesPerGlyph;  // a glyph per byte at most
  if (_meshKey.text.capacity() < bytes) _meshKey.text.reserve(bytes);
  if (_meshCache.capacity() < vertices) _meshCache.reserve(vertices);
}

void Text::PopulateMesh(UiMesh& mesh, Rect rect) const {
  mesh.Clear();
  Font* font = Font::Default();
  if (!font || text.empty()) return;
  const TextSettings s = settings();
  MeshKey& k = _meshKey;
  if (k.font != font || k.atlasResets != font->atlasResets() || k.rect != rect || !(k.settings == s) ||
      k.text != text) {
    TextLayoutResult& layout = SharedLayout();
    LayoutText(*font, text, rect, s, SharedScratch(), layout);
    ++_layouts;
    ReserveWithHeadroom(mesh.vertices, layout.glyphs.size() * kVerticesPerGlyph);
    for (const LaidGlyph& lg : layout.glyphs) {
      const GlyphInfo& g = font->Glyph(lg.codepoint, layout.fontSize, lg.bold);
      if (g.width <= 0 || g.height <= 0) continue;
      Rect q{lg.pen.x + g.left, lg.pen.y + g.top - g.height, static_cast<float>(g.width), static_cast<float>(g.height)};
      mesh.AddQuad(q, {g.uv.x, g.uv.w, g.uv.z, g.uv.y}, lg.color);
    }
    // Rasterising the glyphs above may have filled the atlas and started it
    // over: the key then says so and the next draw lays out again.
    k.font = font;
    k.atlasResets = font->atlasResets();
    k.rect = rect;
    k.settings = s;
    if (k.text.capacity() < text.size() || k.text.capacity() < kLeastBytes)
      k.text.reserve(std::max(text.size() * 2, kLeastBytes));
    k.text = text;
    if (const size_t n = mesh.vertices.size(); _meshCache.capacity() < n)
      _meshCache.reserve(std::max(n * 2, kLeastGlyphs * kVerticesPerGlyph));
    _meshCache.assign(mesh.vertices.begin(), mesh.vertices.end());
    return;
  }
  mesh.vertices.assign(_meshCache.begin(), _meshCache.end());
}

UiTextureSource Text::textureSource() const { return {nullptr, {}, Font::Default()}; }

void Outline::ModifyMesh(UiMesh& mesh) const {
  const size_t n = mesh.vertices.size();
  if (n == 0) return;
  const Vector2 d = effectDistance;
  const Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
  // In place, so a mesh kept between frames needs no new storage: the
  // original moves to the end and the four rims are written in front of it.
  std::vector<UiVertex>& v = mesh.vertices;
  v.resize(n * 5);
  std::copy(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(n), v.begin() + static_cast<std::ptrdiff_t>(n * 4));
  const UiVertex* own = v.data() + n * 4;
  for (size_t k = 0; k < 4; ++k)
    for (size_t i = 0; i < n; ++i) {
      UiVertex& out = v[k * n + i];
      out = own[i];
      out.position += offsets[k];
      out.color = Color{effectColor.r, effectColor.g, effectColor.b, effectColor.a * own[i].color.a};
    }
}

}  // namespace engine::ui
