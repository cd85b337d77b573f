#pragma once
// A drawable UI element: it fills a mesh in its local space (the pivot at the
// origin, canvas units) and names the texture the mesh samples. Graphics are
// what ray casts hit: an element with `raycastTarget` takes pointer input
// over its rect, even when it is fully transparent (full-screen blockers).

#include <string>
#include <vector>

#include "engine/render/RenderHandles.h"
#include "engine/render/RenderItems.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiDrawCache.h"

namespace engine::ui {

class Font;

// Triangles, three vertices each; positions in the graphic's local space.
struct UiMesh {
  std::vector<UiVertex> vertices;
  void Clear() { vertices.clear(); }
  void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    vertices.push_back(a), vertices.push_back(b), vertices.push_back(c);
  }
  // A quad from its minimum corner to its maximum one; `uv` as u0, v0, u1, v1
  // with v0 at the bottom edge.
  void AddQuad(Rect r, Vector4 uv, Color color);
};

// What a graphic samples: nothing (white), a texture by resource path, a
// texture made elsewhere (a render target's), or a font's glyph atlas.
struct UiTextureSource {
  const std::string* path = nullptr;  // the graphic's own field, read where it stands
  TextureHandle handle;
  const Font* font = nullptr;
  bool sprite = false;  // the path is a sprite, which may be drawn from an atlas page
};

class Graphic : public UiBehaviour {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  void Serialize(Archive& ar) override { ar("color", color)("raycastTarget", raycastTarget); }

  // Fills `mesh` (cleared first) for the element's `rect` (local space);
  // vertex colours carry `color`.
  virtual void PopulateMesh(UiMesh& mesh, Rect rect) const;
  // The same for the element's current rect.
  void PopulateMesh(UiMesh& mesh) const;
  virtual UiTextureSource textureSource() const { return {}; }
  // Where the graphic takes hits, in local space (all of its rect by default).
  virtual bool RaycastLocal(Vector2 local, Rect rect) const { return rect.Contains(local); }

  // A colour multiplied in when drawn, set by selectables for their pressed
  // and disabled looks; `color` stays as the document set it.
  Color tint() const { return _tint; }
  void set_tint(Color c) { _tint = c; }

  // Kept by the UI drawing between frames (see UiDrawCache.h).
  UiDrawCache& drawCache() const { return _drawCache; }

 private:
  Color _tint = Color::white();
  mutable UiDrawCache _drawCache;
};

}  // namespace engine::ui
