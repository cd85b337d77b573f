#pragma once
// A story: a picture book of pages from the story table, shown over
// everything on the common UI's story root and advanced by a tap anywhere.

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiBehaviour.h"
#include "game/ui/home/StoryPage.h"
#include "game/ui/kit/ButtonCommon.h"

namespace engine {
class Transform;
}

namespace pomra {

class Story : public engine::ui::UiBehaviour {
  ENGINE_COMPONENT(Story)
 public:
  using PageInfo = StoryPage::PageInfo;
  static constexpr const char* PATH = "Story/Parts/Story";
  static constexpr const char* IMAGE_ROOT = "Story/Images/";
  static constexpr float STAGE_FADE_TIME = 0.3f;

  void Serialize(engine::Archive& ar) override;

  // Null when the story template is missing.
  static Story* Create(int storyId, engine::Transform* parent, bool endWithFade, bool endWithStageUIFade);
  // The pages of a story: pictures by resource path (empty when missing),
  // texts with their line breaks.
  static std::vector<PageInfo> LoadPages(int storyId);
  // A story is on the common UI's story root.
  static bool IsPlaying();

  void Initialize(const std::vector<PageInfo>& infos);
  void StartStory(std::function<void()> onFinish);
  // A tap.
  void Next();

  int PageIndex() const { return _page; }
  int PageCount() const { return static_cast<int>(_pages.size()); }
  StoryPage* Page(int index) const;
  bool IsFinished() const { return _finished; }
  ButtonCommon* TouchArea() const { return _touchArea.get(); }

  std::string _pageBase;  // page template
  engine::Ref<engine::GameObject> _pageRoot;
  engine::Ref<ButtonCommon> _touchArea;

 private:
  void ShowPage(int page);
  void End();

  std::function<void()> _onFinish;
  std::vector<engine::Ref<StoryPage>> _pages;
  int _page = 0;
  bool _init = false;
  bool _finished = false;
  bool _endWithFade = false;
  bool _endWithStageUIFade = false;
};

}  // namespace pomra
