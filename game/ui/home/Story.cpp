/*
 * Builds a story from table rows and steps through it by taps. Create instantiates the template,
 * loads the pages and records how to end; the caller must then call StartStory, which shows page 0
 * and hooks up the touch area. Each tap runs Next, which turns the page or, on the last one,
 * starts the ending. Every ending leads to End, which destroys the story and then calls the finish
 * callback.
 */
#include "game/ui/home/Story.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/data/MasterDataManager.h"
#include "game/frame/ResourceManager.h"
#include "game/ui/hud/StageUI.h"
#include "game/ui/kit/CommonUI.h"

namespace pomra {

void Story::Serialize(engine::Archive& ar) {
  ar.AssetPath("_pageBase", _pageBase);
  ar("_pageRoot", _pageRoot)("_touchArea", _touchArea);
}

std::vector<Story::PageInfo> Story::LoadPages(int storyId) {
  std::vector<PageInfo> infos;
  for (const MasterStoryEntity* row : MasterDataManager::Instance()->story.Get(storyId)) {
    PageInfo info;
    const std::string path = IMAGE_ROOT + row->image;
    // A missing picture is logged but the page stays, with an empty path, so its text can still be
    // read.
    if (engine::Resources::Locate(path, {".png"})) {
      info.image = path;
    } else {
      engine::Log::Error("story " + std::to_string(storyId) + " page " + std::to_string(row->page) +
                         ": no picture " + path);
    }
    info.text = row->GetEscapedText();
    infos.push_back(std::move(info));
  }
  return infos;
}

Story* Story::Create(int storyId, engine::Transform* parent, bool endWithFade, bool endWithStageUIFade) {
  auto tmpl = ResourceManager::Load<engine::Template>(PATH);
  Story* story = tmpl ? tmpl->Instantiate<Story>(parent) : nullptr;
  if (!story) {
    engine::Log::Error(std::string("Story: no template ") + PATH);
    return nullptr;
  }
  story->Initialize(LoadPages(storyId));
  story->_endWithFade = endWithFade;
  story->_endWithStageUIFade = endWithStageUIFade;
  return story;
}

bool Story::IsPlaying() {
  if (!CommonUI::HasInstance()) return false;
  engine::Transform* root = CommonUI::Instance()->StoryRoot();
  if (!root) return false;
  // Destroyed children can still be listed under the root, so they are not counted as a playing
  // story.
  for (engine::Transform* child : root->children())
    if (!child->gameObject()->destroyed()) return true;
  return false;
}

void Story::Initialize(const std::vector<PageInfo>& infos) {
  engine::Transform* root = _pageRoot ? _pageRoot->transform() : transform();
  // Clears what already sits under the root, so another call starts with fresh pages only.
  for (engine::Transform* child : root->children()) engine::World::Get().Destroy(child->gameObject());
  _pages.clear();
  auto tmpl = ResourceManager::Load<engine::Template>(_pageBase);
  if (!tmpl) engine::Log::Error("Story: no page template '" + _pageBase + "'");
  for (const PageInfo& info : infos) {
    StoryPage* page = tmpl ? tmpl->Instantiate<StoryPage>(root) : nullptr;
    if (!page) continue;
    page->Initialize(info);
    // All pages start hidden; ShowPage then reveals one at a time.
    page->Hide(nullptr);
    _pages.emplace_back(page);
  }
  _init = true;
}

StoryPage* Story::Page(int index) const {
  if (index < 0 || index >= PageCount()) return nullptr;
  return _pages[static_cast<size_t>(index)].get();
}

void Story::StartStory(std::function<void()> onFinish) {
  if (!_init) {
    engine::Log::Error("先にInitializeすること");
    // The callback still runs, so a caller waiting for the story can carry on.
    if (onFinish) onFinish();
    return;
  }
  _onFinish = std::move(onFinish);
  if (ButtonCommon* touch = _touchArea.get()) touch->SetClickCallback([this] { Next(); });
  _page = 0;
  ShowPage(0);
}

void Story::ShowPage(int page) {
  if (page < 0 || page >= PageCount()) return;
  if (StoryPage* p = Page(page)) p->Show();
  if (page > 0)
    if (StoryPage* prev = Page(page - 1)) prev->Hide(nullptr);
}

void Story::Next() {
  if (_finished) return;
  // With three pages, taps at index 0 and 1 turn the page and the tap at 2 ends the story. With no
  // pages, the first tap ends it.
  if (_page < PageCount() - 1) {
    ++_page;
    ShowPage(_page);
    return;
  }
  // Set before any fade starts, so further taps during the fade cannot end the story twice.
  _finished = true;
  // The fades finish later; the reference lets their callbacks notice that the story has gone
  // meanwhile.
  engine::Ref<Story> self = this;
  // The page fade wins when both flags are set. Without a page to fade, the stage fade is tried,
  // and failing that the story ends at once.
  if (_endWithFade && Page(_page)) {
    Page(_page)->Hide([self] {
      if (Story* s = self.get()) s->End();
    });
  } else if (_endWithStageUIFade && StageUI::HasInstance()) {
    CommonUI::Instance()->PlayFade(
        true,
        [self] {
          if (Story* s = self.get()) s->End();
        },
        STAGE_FADE_TIME, LoadingType::Fade);
  } else {
    End();
  }
}

void Story::End() {
  // Moved to a local first, because the callback runs after the story that held it has been given
  // up for destruction.
  auto onFinish = std::move(_onFinish);
  _onFinish = nullptr;
  engine::World::Get().Destroy(gameObject());
  if (onFinish) onFinish();
}

}  // namespace pomra
