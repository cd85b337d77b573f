#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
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

TextureHandle Resolve(Renderer& r, const UiTextureSource& src, Vector2 shownSize) {
  if (src.font) return const_cast<Font*>(src.font)->Texture(r);
  if (src.handle.valid()) return src.handle;
  if (!src.path.empty()) return UiTextures::Get(r, src.path, shownSize);
  return {};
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
      if (auto* m = e.go->GetComponent<Mask>(); m && m->enabled() && !m->showMaskGraphic) continue;
      g->PopulateMesh(mesh, e.rect);
      if (auto* o = e.go->GetComponent<Outline>(); o && o->enabled()) o->ModifyMesh(mesh);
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
      batcher.Add(mesh.vertices, Resolve(renderer, g->textureSource(), hi - lo), clip, lo, hi);
    }
    batcher.Flush(renderer);  // canvases never mix: a later one covers an earlier one
  }
}

}  // namespace engine::ui
