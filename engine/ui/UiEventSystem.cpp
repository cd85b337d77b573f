/*
 * Turns pointer events into calls on the handler interfaces of UI objects, and hangs canvas
 * drawing on the render system. Update translates the input layer's events for Feed, which
 * ray-casts the point, works out enter and exit, and handles press, drag or release. A pointer has
 * an entry in _pointers only between its down and its up; hovering is kept in _hover and _hoverPos
 * instead. Handlers are searched from the hit object towards the root, so a parent can serve its
 * children.
 */
#include "engine/ui/UiEventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiTextures.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {

namespace {

UiEventSystem*& Instance() {
  static UiEventSystem* instance = nullptr;
  return instance;
}

// The handlers of interface I on one object that are live.
template <class I>
void HandlersOn(GameObject* go, std::vector<I*>& out) {
  out.clear();
  for (auto& c : go->components()) {
    if (c->destroyed()) continue;
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (b && !b->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<I*>(c.get())) out.push_back(h);
  }
}

// The first object from `go` upwards with a live handler of interface I.
template <class I>
GameObject* HandlerObject(GameObject* go) {
  std::vector<I*> hs;
  for (GameObject* g = go; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr) {
    HandlersOn(g, hs);
    if (!hs.empty()) return g;
  }
  return nullptr;
}

// Collects the handlers before calling the first, so a handler that adds components does not
// disturb the loop over the object's component list.
template <class I, class Fn>
void Send(GameObject* target, Fn&& fn) {
  if (!target) return;
  std::vector<I*> hs;
  HandlersOn(target, hs);
  for (I* h : hs) fn(h);
}

// Finds the handler object of I from `go` up and sends to it.
template <class I, class Fn>
GameObject* Execute(GameObject* go, Fn&& fn) {
  GameObject* target = HandlerObject<I>(go);
  Send<I>(target, fn);
  return target;
}

void Ancestors(GameObject* go, std::vector<GameObject*>& out) {
  out.clear();
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) out.push_back(t->gameObject());
}

// Collects the canvases afresh for each query, so the hit reflects the objects and layout as they
// are now, at the cost of a full tree walk.
GameObject* Raycast(Vector2 screenPx) {
  std::vector<CanvasPass> passes;
  CollectCanvases(passes);
  return RaycastScreen(passes, screenPx);
}

}  // namespace

UiEventSystem* UiEventSystem::Get() { return Instance(); }

void InstallUiSystem() {
  if (Instance()) return;
  static UiEventSystem system;
  Instance() = &system;
  World::Get().AddSystem(&system);
  system.HookRenderSystem();
}

void UiEventSystem::HookRenderSystem() {
  RenderSystem* rs = RenderSystem::Get();
  // Update calls this each frame until a RenderSystem exists; the flag then keeps the pass from
  // being added twice.
  if (_drawHooked || !rs) return;
  _drawHooked = true;
  rs->AddUiPass([this](Renderer& r) {
    // A new renderer knows none of the textures made on the last one.
    if (RenderSystem* now = RenderSystem::Get(); now && now->epoch() != _drawEpoch) {
      _drawEpoch = now->epoch();
      // Clear also raises the texture generation, so a graphic's UiDrawCache drops what it
      // resolved by path at its next look-up.
      UiTextures::Clear();
      if (Font* f = Font::Default()) f->ForgetTexture();
    }
    DrawCanvases(r);
  });
}

void UiEventSystem::Update(float dt) {
  HookRenderSystem();
  NoticeRestart();
  if (!readInputModule) return;
  for (const PointerEvent& e : Input::pointerEvents()) {
    UiPointerEvent::Phase phase;
    switch (e.phase) {
      case PointerPhase::Down:
        phase = UiPointerEvent::Down;
        break;
      case PointerPhase::Move:
        phase = UiPointerEvent::Move;
        break;
      case PointerPhase::Up:
        phase = UiPointerEvent::Up;
        break;
      default:
        continue;
    }
    Feed({e.pointerId, e.position, phase});
  }
}

void UiInput::Feed(const UiPointerEvent& e) {
  InstallUiSystem();
  UiEventSystem::Get()->Feed(e);
}

const PointerEventData* UiEventSystem::pointer(int id) const {
  auto it = _pointers.find(id);
  return it == _pointers.end() ? nullptr : &it->second;
}

float UiEventSystem::PressDuration(int id) const {
  const PointerEventData* p = pointer(id);
  return p ? static_cast<float>(Time::unscaledTime() - p->pressTime) : 0.0f;
}

GameObject* UiEventSystem::RaycastAt(Vector2 screenPx) const { return Raycast(screenPx); }

void UiEventSystem::ResetPointers() {
  _pointers.clear();
  _hover = nullptr;
}

// Compares the two ancestor chains so that shared parents hear nothing: moving between two
// children of a panel exits one and enters the other, while the panel stays entered. pointerEnter
// changes between the two rounds, so exit handlers still see the old object and enter handlers the
// new one.
void UiEventSystem::Enter(PointerEventData& p, GameObject* hit) {
  GameObject* old = p.pointerEnter.get();
  if (old == hit) return;
  std::vector<GameObject*> oldChain, newChain;
  Ancestors(old, oldChain);
  Ancestors(hit, newChain);
  auto in = [](const std::vector<GameObject*>& v, GameObject* g) {
    return std::find(v.begin(), v.end(), g) != v.end();
  };
  for (GameObject* g : oldChain)
    if (!in(newChain, g)) Send<IPointerExitHandler>(g, [&](IPointerExitHandler* h) { h->OnPointerExit(p); });
  p.pointerEnter = hit;
  for (GameObject* g : newChain)
    if (!in(oldChain, g)) Send<IPointerEnterHandler>(g, [&](IPointerEnterHandler* h) { h->OnPointerEnter(p); });
}

void UiEventSystem::NoticeRestart() {
  // The clock started over (Application::Reset): every pointer went with the world.
  if (Time::frameCount() < _lastFrame) ResetPointers();
  _lastFrame = Time::frameCount();
}

void UiEventSystem::Feed(const UiPointerEvent& e) {
  // Must come before the find below, because a reset empties _pointers and would leave the
  // iterator dangling.
  NoticeRestart();
  GameObject* hit = Raycast(e.screenPos);
  auto it = _pointers.find(e.pointerId);

  if (e.phase == UiPointerEvent::Down) {
    if (it != _pointers.end()) {
      // A down without its up: finish the old press first, as a release in place.
      UiPointerEvent up{e.pointerId, it->second.position, UiPointerEvent::Up};
      // This nested release erases the entry, so the iterator is dead from here on; the press
      // starts from a new entry.
      Feed(up);
    }
    PointerEventData& p = _pointers[e.pointerId];
    p = {};
    p.pointerId = e.pointerId;
    p.position = p.pressPosition = e.screenPos;
    p.pressTime = Time::unscaledTime();
    // The mouse was already hovering, so objects it is over get no second enter on the press.
    if (e.pointerId == kMousePointerId) p.pointerEnter = _hover;
    Enter(p, hit);
    GameObject* press = Execute<IPointerDownHandler>(hit, [&](IPointerDownHandler* h) { h->OnPointerDown(p); });
    // An object that takes clicks but no downs still becomes the pressed one; otherwise its click
    // could not be matched on release.
    if (!press) press = HandlerObject<IPointerClickHandler>(hit);
    p.pointerPress = press;
    p.eligibleForClick = true;
    p.pointerDrag = HandlerObject<IDragHandler>(hit);
    return;
  }

  if (it == _pointers.end()) {
    // A pointer that is up only hovers (the mouse).
    if (e.phase == UiPointerEvent::Move) {
      PointerEventData p;
      p.pointerId = e.pointerId;
      p.delta = e.screenPos - _hoverPos;
      p.position = _hoverPos = e.screenPos;
      p.pointerEnter = _hover;
      Enter(p, hit);
      _hover = hit;
    }
    return;
  }

  PointerEventData& p = it->second;
  p.delta = e.screenPos - p.position;
  p.position = e.screenPos;

  if (e.phase == UiPointerEvent::Move) {
    Enter(p, hit);
    GameObject* drag = p.pointerDrag.get();
    // Measured from the press point, not the last move: with a threshold of 10, a press at (100,
    // 100) and a move to (106, 108) is a distance of 10 and starts the drag. The begin and the
    // first OnDrag go out in the same move.
    if (drag && !p.dragging && Vector2::Distance(p.pressPosition, p.position) >= dragThreshold) {
      p.dragging = true;
      Send<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(p); });
      if (GameObject* press = p.pointerPress.get(); press && press != drag) {
        Send<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(p); });
        p.pointerPress = nullptr;
      }
      // When the pressed object is also the dragged one it keeps its press, and can still be
      // clicked if released over itself.
      if (p.pointerPress.get() != drag) p.eligibleForClick = false;
    }
    if (p.dragging && drag) Send<IDragHandler>(drag, [&](IDragHandler* h) { h->OnDrag(p); });
    return;
  }

  // Up.
  PointerEventData done = p;
  // Erased before the handlers run, so they already see the pointer as up; they get the copy in
  // done.
  _pointers.erase(it);
  GameObject* press = done.pointerPress.get();
  Send<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(done); });
  if (press && done.eligibleForClick && HandlerObject<IPointerClickHandler>(hit) == press)
    Send<IPointerClickHandler>(press, [&](IPointerClickHandler* h) { h->OnPointerClick(done); });
  if (done.dragging)
    if (GameObject* drag = done.pointerDrag.get())
      Send<IEndDragHandler>(drag, [&](IEndDragHandler* h) { h->OnEndDrag(done); });
  if (e.pointerId == kMousePointerId) {
    _hover = hit;
    Enter(done, hit);
  } else {
    Enter(done, nullptr);
  }
}

}  // namespace engine::ui
