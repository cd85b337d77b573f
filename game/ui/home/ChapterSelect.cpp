/*
 * Runs the home screen's chapter picker. Initialize works out which chapters can be entered and
 * shows one; paging then moves _currentIndex through that list with a cross-fade and a sliding
 * name. ShowAreas and BackToChapters switch between the chapter view and its area list. Running
 * tweens are kept in _tweenList, and paging and view switches complete them first so that old and
 * new fades do not compete. PlayMessage sets the heroine's line and reserves a motion, which
 * Update starts once she is idle.
 */
#include "game/ui/home/ChapterSelect.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "game/data/MasterDataManager.h"
#include "game/data/SaveDataManager.h"
#include "game/ui/home/AreaOpeningDialog.h"
#include "game/ui/kit/UILock.h"

namespace pomra {

namespace {

void SetAlpha(engine::ui::Graphic* g, float a) {
  if (g) g->color.a = a;
}

// Starts from the graphic's current alpha, so set that first. A missing graphic gives an empty
// reference, which callers still store; that is why the list's users test IsActive. The graphic is
// captured as a raw pointer and has to outlive the tween.
engine::TweenRef FadeTo(engine::ui::Graphic* g, float to, float duration, engine::Object* owner) {
  if (!g) return {};
  return engine::Tweens::To([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, to, duration)
      .SetTarget(owner);
}

}  // namespace

// A chapter counts as cleared when its final area is, and that opens the next one. With chapters
// 1, 2 and 3, none hidden, clearing 1 and 2 gives {1, 2, 3}; clearing 3 adds nothing because it is
// lastChapter. The result is never empty, which Initialize and AnnounceNewChapter rely on.
std::vector<int> ChapterSelect::BuildPlayableList(const MasterStage& stage, const SaveStageClearData& clear,
                                                  int& lastChapter) {
  std::vector<int> chapters;
  for (int c : stage.GetChapterList())
    if (c != HIDDEN_CHAPTER) chapters.push_back(c);
  lastChapter = chapters.empty() ? 0 : *std::max_element(chapters.begin(), chapters.end());

  std::vector<int> playable{1};
  if (!clear.IsClear(1, stage.GetAreaNum(1))) return playable;
  for (int c : chapters) {
    if (c == 0 || c == lastChapter) continue;
    if (clear.IsClear(c, stage.GetAreaNum(c))) playable.push_back(c + 1);
  }
  return playable;
}

void ChapterSelect::Initialize(PlayerRenderViewer* viewer) {
  _playerViewer = viewer;
  if (ButtonCommon* play = _playButton.get()) play->SetClickCallback([this] { ShowAreas(); });
  if (engine::ui::RawImage* chara = _charaImage.get()) {
    if (viewer) chara->texturePath = viewer->Texture();
    // Made transparent first, because the fade-in begins at whatever alpha the image has.
    SetAlpha(chara, 0);
    _tweenList.push_back(FadeTo(chara, 1, 0.4f, this));
  }
  SetAlpha(_fade.get(), 0);

  const MasterStage& stage = MasterDataManager::Instance()->stage;
  SaveData& data = SaveDataManager::Data();
  // Has to come before AnnounceNewChapter and SetChapter, which both work from this list.
  _playAbleChapterList = BuildPlayableList(stage, data.StageClear, _lastChapter);
  // Paging and announcements start once chapter 1 is cleared.
  const bool paging = data.StageClear.IsClear(1, stage.GetAreaNum(1));
  if (ButtonCommon* left = _buttonLeft.get()) left->gameObject()->SetActive(paging);
  if (ButtonCommon* right = _buttonRight.get()) right->gameObject()->SetActive(paging);
  _currentIndex = 0;
  if (paging) {
    if (ButtonCommon* left = _buttonLeft.get()) left->SetClickCallback([this] { PageBack(); });
    if (ButtonCommon* right = _buttonRight.get()) right->SetClickCallback([this] { PageForward(); });
    if (FlickHandler* flick = _flick.get()) {
      flick->SetCallback([this](FlickHandler::Direction d) {
        if (d == FlickHandler::Direction::Right) PageForward();
        if (d == FlickHandler::Direction::Left) PageBack();
      });
    }
    AnnounceNewChapter();
  }

  // The chapter last played when it is still open; otherwise chapter 1, always first.
  auto last = std::find(_playAbleChapterList.begin(), _playAbleChapterList.end(), data.User.LastChapter);
  if (last != _playAbleChapterList.end()) _currentIndex = static_cast<int>(last - _playAbleChapterList.begin());
  SetChapter(_playAbleChapterList[static_cast<size_t>(_currentIndex)]);
  if (engine::GameObject* areas = _areaSelect.get()) areas->SetActive(false);
  if (ButtonCommon* back = _backButton.get()) {
    back->SetClickCallback([this] { BackToChapters(); });
    back->gameObject()->SetActive(false);
  }
  if (ButtonCommon* chara = _charaButton.get()) chara->SetClickCallback([this] { PlayMessage(); });
  if (ButtonCommon* message = _charaMessageButton.get()) message->SetClickCallback([this] { PlayMessage(); });
  PlayMessage();
}

// OpenChapterList in the save data holds the chapters already handled, so a later visit returns
// early. Chapter 1 is recorded without a dialog.
void ChapterSelect::AnnounceNewChapter() {
  const int newest = *std::max_element(_playAbleChapterList.begin(), _playAbleChapterList.end());
  std::vector<int>& opened = SaveDataManager::Data().User.OpenChapterList;
  if (std::find(opened.begin(), opened.end(), newest) != opened.end()) return;
  if (newest > 1) AreaOpeningDialog::Open(newest);
  opened.push_back(newest);
}

int ChapterSelect::CurrentChapter() const {
  if (_playAbleChapterList.empty()) return 1;
  return _playAbleChapterList[static_cast<size_t>(_currentIndex)];
}

bool ChapterSelect::IsAreaListOpen() const {
  const engine::GameObject* areas = _areaSelect.get();
  return areas && areas->activeSelf();
}

// Order matters: the old picture goes to _fade before _image takes the new one, and the old name
// is kept in _prevName before the label changes. Page needs both to animate from old to new.
void ChapterSelect::SetChapter(int id) {
  if (ChapterListUI* list = _listUI.get()) list->Create(id);
  if (engine::ui::RawImage* fade = _fade.get()) {
    if (engine::ui::RawImage* image = _image.get()) fade->texturePath = image->texturePath;
  }
  if (engine::ui::RawImage* image = _image.get()) image->texturePath = StageImagePath(id);
  const MasterChapterEntity* row = MasterDataManager::Instance()->chapter.Get(id);
  if (engine::ui::Text* name = _name.get()) {
    _prevName = name->get_text();
    name->set_text(row ? row->name : "");
  }
}

void ChapterSelect::PageForward() { Page(+1, SlideDirection::Left); }
void ChapterSelect::PageBack() { Page(-1, SlideDirection::Right); }

void ChapterSelect::Page(int step, SlideDirection direction) {
  const int n = static_cast<int>(_playAbleChapterList.size());
  if (n == 0) return;
  // Wraps both ways; adding n repairs the negative remainder. With n = 3, stepping back from 0
  // gives -1, then 2, and stepping forward from 2 gives 0.
  _currentIndex = ((_currentIndex + step) % n + n) % n;
  const int id = _playAbleChapterList[static_cast<size_t>(_currentIndex)];
  // Must precede SetChapter: during a slide-out the label still shows the previous name, which
  // would be saved as _prevName. Finishing the slide also releases its UILock before another is
  // taken.
  CompleteTweens();
  SetChapter(id);

  // With the area list open the picture stays dimmed, so the outgoing copy starts at that same
  // strength.
  const float target = IsAreaListOpen() ? AREA_SELECT_FADE : 1.0f;
  if (engine::ui::RawImage* fade = _fade.get()) {
    fade->color = engine::Color{1, 1, 1, target};
    _tweenList.push_back(FadeTo(fade, 0, _imageFadeDuration, this));
  }
  _tweenList.push_back(FadeTo(_image.get(), target, _imageFadeDuration, this));

  engine::ui::Text* name = _name.get();
  auto* rect = name ? name->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!name || !rect) return;
  // SetChapter has already put the new name in the label. It is kept here while the old one is put
  // back to slide out.
  const std::string newName = name->get_text();
  // The new name enters from the opposite side. For Right, out is -_textMove: the old name moves
  // from 0 to -_textMove, and the new one from +_textMove to 0.
  const float out = direction == SlideDirection::Right ? -_textMove : _textMove;
  name->set_text(_prevName);
  rect->anchoredPosition.x = 0;
  name->color.a = 1;
  // Held across both slides and released when the slide-in completes. _sliding records that the
  // lock is held, so OnDestroy can release it; change the two together.
  UILock::Lock();
  _sliding = true;
  auto slideOut = engine::Tweens::Progress(
                      [rect, name, out](float p) {
                        rect->anchoredPosition.x = out * p;
                        name->color.a = 1 - p;
                      },
                      _textFadeDuration)
                      .SetTarget(this);
  slideOut.OnComplete([this, rect, name, out, newName] {
    name->set_text(newName);
    auto slideIn = engine::Tweens::Progress(
                       [rect, name, out](float p) {
                         rect->anchoredPosition.x = -out * (1 - p);
                         name->color.a = p;
                       },
                       _textFadeDuration)
                       .SetTarget(this);
    slideIn.OnComplete([this] {
      _sliding = false;
      UILock::UnLock();
    });
    _tweenList.push_back(slideIn);
  });
  _tweenList.push_back(slideOut);
}

void ChapterSelect::CompleteTweens() {
  // Completing a slide-out starts its slide-in: keep completing until none run.
  for (int guard = 0; guard < 4 && !_tweenList.empty(); ++guard) {
    // Swapped out because completion callbacks push to _tweenList while this loop runs. For a
    // slide, the first pass completes the slide-out, the second completes the slide-in it added,
    // and the list is then empty.
    std::vector<engine::TweenRef> running;
    running.swap(_tweenList);
    for (auto& t : running)
      if (t.IsActive()) t.Complete();
  }
  _tweenList.clear();
}

// The buttons are not rebuilt here, as SetChapter already created them for the current chapter.
void ChapterSelect::ShowAreas() {
  CompleteTweens();
  _tweenList.push_back(FadeTo(_image.get(), AREA_SELECT_FADE, 0.1f, this));
  if (ButtonCommon* back = _backButton.get()) back->gameObject()->SetActive(true);
  if (engine::GameObject* areas = _areaSelect.get()) areas->SetActive(true);
  for (auto& obj : _topVisibleContents)
    if (engine::GameObject* go = obj.get()) go->SetActive(false);
}

void ChapterSelect::BackToChapters() {
  CompleteTweens();
  _tweenList.push_back(FadeTo(_image.get(), 1, 0.1f, this));
  if (ButtonCommon* back = _backButton.get()) back->gameObject()->SetActive(false);
  if (engine::GameObject* areas = _areaSelect.get()) areas->SetActive(false);
  for (auto& obj : _topVisibleContents)
    if (engine::GameObject* go = obj.get()) go->SetActive(true);
  PlayMessage();
}

// Skipped while the area list is open; BackToChapters plays the message on return.
void ChapterSelect::OnTabShow() {
  if (!IsAreaListOpen()) PlayMessage();
}

// The line is chosen by the furthest cleared chapter and area. Without a matching row, the text
// and any reserved motion stay as they are.
void ChapterSelect::PlayMessage() {
  const auto [chapter, area] = SaveDataManager::Data().StageClear.GetMaxClearChapterArea();
  const MasterHomeMessageEntity* line = MasterDataManager::Instance()->homeMessage.Get(chapter, area);
  if (!line) return;
  if (PlayerControllerBase* heroine = Heroine()) {
    heroine->PlayIdle(false);
    _reservedMotionPreset = line->motionName;
  }
  if (engine::ui::Text* text = _messageText.get()) text->set_text(line->GetEscapedText());
}

PlayerControllerBase* ChapterSelect::Heroine() const {
  const PlayerRenderViewer* viewer = _playerViewer.get();
  return viewer ? viewer->Player() : nullptr;
}

// A reserved motion waits for the Idle state, then starts once and is cleared. Any other state
// except None is sent back to idle. UpdateAnim runs in every case, as long as there is a heroine.
void ChapterSelect::Update() {
  PlayerControllerBase* heroine = Heroine();
  if (!heroine) return;
  using States = PlayerAnimController::States;
  const States state = heroine->GetAnimState();
  if (state == States::Idle && !_reservedMotionPreset.empty()) {
    heroine->PlayMotionPreset(_reservedMotionPreset, true);
    _reservedMotionPreset.clear();
  } else if (state != States::None && state != States::Idle) {
    heroine->PlayIdle(!_reservedMotionPreset.empty());
  }
  heroine->UpdateAnim();
}

void ChapterSelect::OnDestroy() {
  // Killed rather than completed, since completing a slide-out would start a new slide-in on an
  // object being destroyed.
  for (auto& t : _tweenList)
    if (t.IsActive()) t.Kill();
  _tweenList.clear();
  // A slide cut short must not leave the whole UI locked.
  if (_sliding) UILock::UnLock();
  _sliding = false;
}

}  // namespace pomra
