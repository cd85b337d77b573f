#pragma once
// A text label in the game's font. Content may carry `<b>` and
// `<color=#RRGGBB>` markup; it wraps inside the element's rect and sits in it
// by `alignment`. An `Outline` on the same object draws a rim around it.

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

enum class FontStyle { Normal = 0, Bold = 1 };

class Text : public Graphic {
  ENGINE_COMPONENT(Text)
 public:
  std::string text;
  int fontSize = 32;  // canvas units
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;  // factor of the font's line height
  bool richText = true;
  bool wrap = true;  // false: lines run past the right edge
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10, resizeTextMaxSize = 40;

  void Serialize(Archive& ar) override {
    Graphic::Serialize(ar);
    ar("text", text)("fontSize", fontSize)("fontStyle", fontStyle)("alignment", alignment)("lineSpacing", lineSpacing)(
        "richText", richText)("wrap", wrap)("resizeTextForBestFit", resizeTextForBestFit)(
        "resizeTextMinSize", resizeTextMinSize)("resizeTextMaxSize", resizeTextMaxSize);
  }

  const std::string& get_text() const { return text; }
  void set_text(std::string t) { text = std::move(t); }

  TextSettings settings() const;
  // Glyph positions in the current rect (empty without a font).
  TextLayoutResult Layout() const;
  // The size the text needs without wrapping (width) and with it (height).
  float preferredWidth() const;
  float preferredHeight() const;

  using Graphic::PopulateMesh;
  // Laid out again only when the text, its rect or its settings change (or
  // the font's atlas started over): labels that stay as they are cost a copy.
  void PopulateMesh(UiMesh& mesh, Rect rect) const override;
  UiTextureSource textureSource() const override;
  // Room for a text of up to `length` bytes (markup included) laid out later
  // without allocating: a pooled label first shown in play (a damage number)
  // asks at set-up.
  void ReserveLayout(size_t length);
  // How often the glyphs were laid out (a cache that stops hitting shows here).
  int layoutCount() const { return _layouts; }

 private:
  struct MeshKey {
    std::string text;
    Rect rect;
    TextSettings settings;
    const Font* font = nullptr;
    int atlasResets = -1;
  };
  mutable MeshKey _meshKey;
  mutable std::vector<UiVertex> _meshCache;
  mutable int _layouts = 0;
};

// A rim drawn under a graphic: its mesh repeated at four offsets.
class Outline : public UiBehaviour {
  ENGINE_COMPONENT(Outline)
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{1, -1};  // canvas units
  void Serialize(Archive& ar) override { ar("effectColor", effectColor)("effectDistance", effectDistance); }
  // Puts the rim's copies before the mesh's own triangles.
  void ModifyMesh(UiMesh& mesh) const;
};

}  // namespace engine::ui
