#pragma once
// The chapter view of the home screen: one open chapter at a time with its
// picture and name, paged with buttons or flicks; "play" shows its areas.
// The heroine says a line for the player's furthest progress.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"
#include "game/ui/home/ChapterListUI.h"
#include "game/ui/kit/ButtonCommon.h"
#include "game/ui/kit/FlickHandler.h"
#include "game/ui/kit/ITabGroupPanel.h"
#include "game/ui/kit/PlayerRenderViewer.h"

namespace pomra {

class MasterStage;
struct SaveStageClearData;

class ChapterSelect : public engine::ui::UiBehaviour, public ITabGroupPanel {
  ENGINE_COMPONENT(ChapterSelect)
 public:
  static constexpr float AREA_SELECT_FADE = 0.36862746f;  // 94 / 255
  static constexpr int HIDDEN_CHAPTER = 999;              // a stage-table chapter that is never played

  engine::Ref<engine::ui::Text> _name;
  engine::Ref<engine::ui::RawImage> _fade;  // holds the old picture during a cross-fade
  engine::Ref<engine::ui::RawImage> _image;
  engine::Ref<engine::ui::RawImage> _charaImage;
  engine::Ref<FlickHandler> _flick;
  engine::Ref<ButtonCommon> _buttonLeft;
  engine::Ref<ButtonCommon> _buttonRight;
  engine::Ref<ButtonCommon> _playButton;
  engine::Ref<ButtonCommon> _backButton;
  engine::Ref<ButtonCommon> _charaButton;
  engine::Ref<ButtonCommon> _charaMessageButton;
  engine::Ref<engine::ui::Text> _messageText;
  engine::Ref<ChapterListUI> _listUI;
  std::vector<engine::Ref<engine::GameObject>> _topVisibleContents;
  engine::Ref<engine::GameObject> _areaSelect;
  float _imageFadeDuration = 0.4f;  // seconds
  float _textFadeDuration = 0.4f;   // seconds
  float _textMove = 100;            // canvas units the name slides

  void Serialize(engine::Archive& ar) override {
    ar("_name", _name)("_fade", _fade)("_image", _image)("_charaImage", _charaImage)("_flick", _flick)(
        "_buttonLeft", _buttonLeft)("_buttonRight", _buttonRight)("_playButton", _playButton)(
        "_backButton", _backButton)("_charaButton", _charaButton)("_charaMessageButton", _charaMessageButton)(
        "_messageText", _messageText)("_listUI", _listUI)("_topVisibleContents", _topVisibleContents)(
        "_areaSelect", _areaSelect)("_imageFadeDuration", _imageFadeDuration)("_textFadeDuration",
                                                                             _textFadeDuration)("_textMove", _textMove);
  }

  void Initialize(PlayerRenderViewer* viewer);
  void OnTabShow() override;
  void OnTabHide() override {}
  void OnDestroy() override;
  // Plays a reserved line's motion once she stands idle, then idles again.
  void Update() override;

  void PageForward();
  void PageBack();
  void ShowAreas();
  void BackToChapters();
  // The heroine's line for the furthest progress.
  void PlayMessage();

  int CurrentChapter() const;
  const std::vector<int>& PlayableChapters() const { return _playAbleChapterList; }
  bool IsAreaListOpen() const;

  // The chapters the player may page through, in the stage table's order.
  // `lastChapter` receives the highest chapter id of the table.
  static std::vector<int> BuildPlayableList(const MasterStage& stage, const SaveStageClearData& clear,
                                            int& lastChapter);

 private:
  enum class SlideDirection { Left, Right };
  void SetChapter(int id);
  void Page(int step, SlideDirection direction);
  void CompleteTweens();
  void AnnounceNewChapter();
  PlayerControllerBase* Heroine() const;

  std::vector<int> _playAbleChapterList;
  std::vector<engine::TweenRef> _tweenList;
  int _currentIndex = 0;
  int _lastChapter = 0;
  std::string _prevName;
  engine::Ref<PlayerRenderViewer> _playerViewer;
  std::string _reservedMotionPreset;  // empty = none
  bool _sliding = false;  // the name slide holds a UI lock
};

}  // namespace pomra
