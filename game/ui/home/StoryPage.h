#pragma once
// One page of a story: a square picture between two edge bands and a text.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"

namespace pomra {

class StoryPage : public engine::ui::UiBehaviour {
  ENGINE_COMPONENT(StoryPage)
 public:
  static constexpr float FADE_TIME = 0.3f;  // seconds of real time

  // A picture's resource path, empty when the picture is missing.
  struct PageInfo {
    std::string image;
    std::string text;
  };

  void Serialize(engine::Archive& ar) override {
    ar("_topFade", _topFade)("_bottomFade", _bottomFade)("_text", _text)("_image", _image);
  }

  void Initialize(const PageInfo& info);
  void Show();
  // Without a callback the page goes at once; with one it fades out first.
  void Hide(std::function<void()> onFadeFinish);
  bool IsShown() const;
  const std::string& Text() const;
  bool HasPicture() const;

  engine::Ref<engine::ui::RectTransform> _topFade;
  engine::Ref<engine::ui::RectTransform> _bottomFade;
  engine::Ref<engine::ui::Text> _text;
  engine::Ref<engine::ui::RawImage> _image;

 private:
  std::vector<engine::Ref<engine::ui::Graphic>> _graphics;
  std::vector<engine::Color> _graphicColors;
};

}  // namespace pomra
