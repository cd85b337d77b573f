/*
 * Lays out one story page and shows, hides or fades it. Initialize collects the page's graphics,
 * which Hide later fades one by one, so it must come before a fading Hide. Without a callback,
 * Hide just deactivates the page.
 */
#include "game/ui/home/StoryPage.h"

#include "engine/core/GameObject.h"

namespace pomra {

namespace {
// Text() returns a reference, so it needs a string that outlives the call when there is no text
// component.
const std::string kEmpty;
}

void StoryPage::Initialize(const PageInfo& info) {
  std::vector<engine::ui::Graphic*> graphics;
  gameObject()->GetComponentsInChildren(graphics, true);
  _graphics.clear();
  _graphicColors.clear();
  for (engine::ui::Graphic* g : graphics) _graphics.emplace_back(g);

  if (engine::ui::RawImage* image = _image.get()) {
    engine::ui::RectTransform* self = rectTransform();
    const float top = _topFade ? _topFade->rect().height : 0.0f;
    const float bottom = _bottomFade ? _bottomFade->rect().height : 0.0f;
    // The square takes the height left between the bands and is shifted to the middle of that gap.
    // A page 1000 high with a top band of 100 and a bottom band of 200 gives a side of 700, moved
    // up by 50.
    const float side = (self ? self->rect().height : 0.0f) - top - bottom;
    if (engine::ui::RectTransform* rt = image->rectTransform()) {
      rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
      rt->sizeDelta = {side, side};
      rt->anchoredPosition = {0, (bottom - top) / 2};
    }
    image->texturePath = info.image;
    // Without a picture the image is made fully transparent.
    image->color = info.image.empty() ? engine::Color{0, 0, 0, 0} : engine::Color::white();
  }
  if (engine::ui::Text* t = _text.get()) t->text = info.text;
  for (auto& g : _graphics) _graphicColors.push_back(g ? g->color : engine::Color::white());
}

void StoryPage::Show() { gameObject()->SetActive(true); }

void StoryPage::Hide(std::function<void()> onFadeFinish) {
  if (!onFadeFinish) {
    gameObject()->SetActive(false);
    return;
  }
  for (size_t i = 0; i < _graphics.size(); ++i) {
    engine::Ref<engine::ui::Graphic> g = _graphics[i];
    if (!g) continue;
    const engine::Color from = g->color;
    engine::Tweens::Progress(
        [g, from](float t) {
          // Scales each graphic's own starting alpha, so one at 0.5 passes 0.25 halfway and ends
          // at 0.
          if (engine::ui::Graphic* gr = g.get()) gr->color = engine::Color{from.r, from.g, from.b, from.a * (1 - t)};
        },
        FADE_TIME)
        .SetUpdate(true)
        .SetTarget(gameObject());
  }
  engine::Ref<engine::GameObject> self = gameObject();
  engine::Tweens::DelayedCall(
      FADE_TIME,
      [self, onFadeFinish = std::move(onFadeFinish)] {
        // The callback may destroy the page's owner, so the page object is looked up again
        // afterwards.
        onFadeFinish();
        if (engine::GameObject* go = self.get()) go->SetActive(false);
      },
      true);
}

bool StoryPage::IsShown() const { return gameObject()->activeSelf(); }

const std::string& StoryPage::Text() const {
  engine::ui::Text* t = _text.get();
  return t ? t->text : kEmpty;
}

bool StoryPage::HasPicture() const {
  engine::ui::RawImage* image = _image.get();
  return image && !image->texturePath.empty();
}

}  // namespace pomra
