#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiTextures.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

namespace {

// The texture a graphic samples and the part of it that is its picture. Paths
// are resolved once and kept in the graphic's cache; a render texture is told
// every frame how large it is shown.
UiSprite Resolve(Renderer& r, const Graphic& g, Vector2 shownSize) {
  const UiTextureSource src = g.textureSource();
  if (src.font) return {const_cast<Font*>(src.font)->Texture(r)};
  if (src.handle.valid()) return {src.handle};
  if (!src.path || src.path->empty()) return {};
  UiDrawCache& c = g.drawCache();
  c.Follow(*src.path);
  if (c.renderer != &r) {
    c.renderer = &r;
    c.target = UiTextures::NamedTarget(c.path);
    if (!c.target) c.sprite = src.sprite ? UiTextures::Sprite(r, c.path) : UiSprite{UiTextures::Get(r, c.path)};
  }
  if (c.target) {
    c.target->NoteShown(shownSize.x, shownSize.y);
    return {r.TargetTexture(c.target->target())};
  }
  return c.sprite;
}

// Mask and Outline beside the graphic, looked up again only when its object's components change.
const UiDrawCache& Neighbours(const Graphic& g, const GameObject& go) {
  UiDrawCache& c = g.drawCache();
  if (c.componentsVersion != go.componentsVersion()) {
    c.componentsVersion = go.componentsVersion();
    c.mask = go.GetComponent<Mask>();
    c.outline = go.GetComponent<Outline>();
  }
  return c;
}

}  // namespace

void DrawCanvases(Renderer& renderer) {
  // Kept between frames (main thread only) so a steady frame reuses storage.
  static std::vector<CanvasPass> passes;
  static UiMesh mesh;
  static UiBatcher batcher;
  CollectCanvases(passes);
  Vector2 screen = Canvas::ScreenSize();
  // The picture may be drawn at another size than the screen the layout is for.
  const float kx = screen.x > 0 ? renderer.ScreenWidth() / screen.x : 1.0f;
  const float ky = screen.y > 0 ? renderer.ScreenHeight() / screen.y : 1.0f;
  for (const CanvasPass& pass : passes) {
    const Canvas& canvas = *pass.canvas;
    const float s = canvas.scaleFactor();
    for (const UiElement& e : pass.elements) {
      Graphic* g = e.graphic;
      if (!g || e.alpha <= 0) continue;
      const UiDrawCache& beside = Neighbours(*g, *e.go);
      if (const Mask* m = beside.mask; m && m->enabled() && !m->showMaskGraphic) continue;
      g->PopulateMesh(mesh, e.rect);
      if (const Outline* o = beside.outline; o && o->enabled()) o->ModifyMesh(mesh);
      if (mesh.vertices.empty()) continue;
      const Color tint = g->tint();
      bool shows = false;
      Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
      for (UiVertex& v : mesh.vertices) {
        Vector2 px = canvas.CanvasToScreen(e.toCanvas.Apply(v.position));
        v.position = {px.x * kx, px.y * ky};
        v.color = v.color * tint;
        v.color.a *= e.alpha;
        shows = shows || v.color.a > 0;
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
      }
      // Clear graphics (a finished fade, a full-screen tap catcher) still take
      // taps but change no pixel: blending them would cost a whole screen each.
      if (!shows) continue;
      UiRect clip;
      if (e.clipped) {
        if (e.clip.width <= 0 || e.clip.height <= 0) continue;
        clip = {e.clip.x * s * kx, (screen.y - (e.clip.y + e.clip.height) * s) * ky, e.clip.width * s * kx,
                e.clip.height * s * ky};
      }
      const UiSprite sprite = Resolve(renderer, *g, hi - lo);
      if (sprite.uv.x != 0 || sprite.uv.y != 0 || sprite.uv.z != 1 || sprite.uv.w != 1) {
        // A sprite in an atlas page: its own 0..1 coordinates into its part of the page.
        const Vector2 scale{sprite.uv.z - sprite.uv.x, sprite.uv.w - sprite.uv.y};
        for (UiVertex& v : mesh.vertices) v.uv = {sprite.uv.x + v.uv.x * scale.x, sprite.uv.y + v.uv.y * scale.y};
      }
      batcher.Add(mesh.vertices, sprite.texture, clip, lo, hi);
    }
    batcher.Flush(renderer);  // canvases never mix: a later one covers an earlier one
  }
}

}  // namespace engine::ui
