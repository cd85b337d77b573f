#pragma once
// The home screen's root: starts the home music and sets up the chapter
// view, the settings and the talent board, in that order.

#include "engine/core/Ref.h"
#include "game/frame/UIMonoSingleton.h"
#include "game/ui/home/ChapterSelect.h"
#include "game/ui/home/SettingsUI.h"
#include "game/ui/home/TalentPanel.h"
#include "game/ui/kit/PlayerRenderViewer.h"

namespace pomra {

class HomeUI : public UIMonoSingleton<HomeUI> {
  ENGINE_COMPONENT(HomeUI)
 public:
  static constexpr float BGM_VOLUME = 0.1f;

  engine::Ref<PlayerRenderViewer> _playerViewer;
  engine::Ref<ChapterSelect> _chapterSelect;
  engine::Ref<SettingsUI> _setting;
  engine::Ref<TalentPanel> _talent;

  void Serialize(engine::Archive& ar) override {
    UIMonoSingleton<HomeUI>::Serialize(ar);
    ar("_playerViewer", _playerViewer)("_chapterSelect", _chapterSelect)("_setting", _setting)("_talent", _talent);
  }

  void Start() override;
  // Dresses the viewer's heroine as she was when the last run was left.
  void SetLastPlayModel();
};

}  // namespace pomra
