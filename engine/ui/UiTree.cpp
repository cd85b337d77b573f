/*
 * Flattens each active root canvas into a list of elements with their final placement, alpha,
 * flags and clip. Walk goes down from the root and adds a parent before its children, so list
 * order is drawing order; CollectCanvases sorts the canvases the same way, back to front.
 * RaycastScreen reads both backwards, so the first hit is the one on top. Layout components run
 * during the walk, so collecting is more than a read of the tree.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// What a parent hands down. Walk takes it by value, so changes made for one object reach its
// subtree but not its siblings.
struct Inherited {
  Affine2 toCanvas;
  Rect parentRect;
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clip;
};

void Walk(GameObject* go, Inherited in, bool isRoot, std::vector<UiElement>& out) {
  if (!go->activeSelf()) return;
  if (auto* fit = go->GetComponent<ContentSizeFitter>(); fit && fit->enabled()) fit->SetLayout();
  // Rects are worked out from the parent's on the way down, not looked up
  // through the ancestors for every element.
  Rect rect;
  if (isRoot) {
    rect = RectOf(go);
  } else if (auto* rt = go->GetComponent<RectTransform>()) {
    rect = rt->RectIn(in.parentRect);
    in.toCanvas = in.toCanvas * rt->LocalMatrixIn(in.parentRect);
  }
  in.parentRect = rect;
  if (auto* g = go->GetComponent<CanvasGroup>(); g && g->enabled()) {
    // Resets before this group's own values apply: under a parent alpha of 0.5, a group alpha of
    // 0.8 gives 0.4, or 0.8 when it ignores parents. The clip is not reset.
    if (g->ignoreParentGroups) in.alpha = 1, in.interactable = true, in.blocksRaycasts = true;
    in.alpha *= g->alpha;
    in.interactable = in.interactable && g->interactable;
    in.blocksRaycasts = in.blocksRaycasts && g->blocksRaycasts;
  }
  // Straight over the components: a list per element would be an allocation
  // per element per frame.
  UiElement e;
  e.go = go;
  const auto& components = go->components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c->destroyed()) continue;
    // Layout groups run before the children are walked, so the children's rects are worked out
    // from what was just laid out.
    if (auto* l = dynamic_cast<LayoutGroup*>(c); l && l->enabled()) l->SetLayout();
  }
  for (size_t i = 0; i < components.size() && !e.graphic; ++i) {
    Component* c = components[i].get();
    if (auto* g = dynamic_cast<Graphic*>(c); g && !c->destroyed() && g->enabled()) e.graphic = g;
  }
  e.toCanvas = in.toCanvas;
  e.fromCanvas = in.toCanvas.Inverse();
  e.rect = rect;
  e.alpha = in.alpha;
  e.interactable = in.interactable;
  e.blocksRaycasts = in.blocksRaycasts;
  // The clip is the inherited one: a mask on this object takes effect below, for its children
  // only.
  e.clipped = in.clipped;
  e.clip = in.clip;
  out.push_back(e);

  auto* mask2d = go->GetComponent<RectMask2D>();
  auto* mask = go->GetComponent<Mask>();
  if ((mask2d && mask2d->enabled()) || (mask && mask->enabled())) {
    // The rect's corners, through the placement, bound the clip.
    const Rect& r = rect;
    Vector2 c[4] = {in.toCanvas.Apply(r.min()), in.toCanvas.Apply({r.x, r.y + r.height}), in.toCanvas.Apply(r.max()),
                    in.toCanvas.Apply({r.x + r.width, r.y})};
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    // The clip stays an upright box, so a 100 x 100 mask turned by 45 degrees clips to about 141 x
    // 141.
    for (auto& p : c) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    Rect box{x0, y0, x1 - x0, y1 - y0};
    in.clip = in.clipped ? Rect::Intersect(in.clip, box) : box;
    in.clipped = true;
  }
  for (Transform* child : go->transform()->children()) Walk(child->gameObject(), in, false, out);
}

}  // namespace

void CollectCanvases(std::vector<CanvasPass>& out) {
  // Canvases come from their registry; in a steady frame the passes keep
  // their element storage (lists are cleared, not dropped).
  static std::vector<Canvas*> roots;
  roots.clear();
  for (Canvas* c : Canvas::Registered())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // std::sort does not keep equals in order, so ties go by creationIndex, the lower one
    // underneath.
    return a->gameObject()->creationIndex() < b->gameObject()->creationIndex();
  });
  if (out.size() < roots.size()) out.resize(roots.size());
  for (size_t i = 0; i < roots.size(); ++i) {
    out[i].canvas = roots[i];
    out[i].elements.clear();
    Walk(roots[i]->gameObject(), {}, true, out[i].elements);
  }
  out.resize(roots.size());
}

GameObject* RaycastScreen(const std::vector<CanvasPass>& passes, Vector2 screenPx) {
  for (auto p = passes.rbegin(); p != passes.rend(); ++p) {
    Vector2 pos = p->canvas->ScreenToCanvas(screenPx);
    for (auto e = p->elements.rbegin(); e != p->elements.rend(); ++e) {
      // Alpha is not tested, so a fully transparent graphic can still take the hit.
      if (!e->graphic || !e->graphic->raycastTarget || !e->blocksRaycasts) continue;
      if (e->clipped && !e->clip.Contains(pos)) continue;
      if (e->graphic->RaycastLocal(e->fromCanvas.Apply(pos), e->rect)) return e->go;
    }
  }
  return nullptr;
}

bool GroupsAllowInteraction(const GameObject* go) {
  for (Transform* t = go->transform(); t; t = t->parent()) {
    auto* g = t->gameObject()->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    // Tested before ignoreParentGroups, since a group that ignores its parents still answers for
    // itself, as in Walk.
    if (!g->interactable) return false;
    if (g->ignoreParentGroups) break;
  }
  return true;
}

}  // namespace engine::ui
