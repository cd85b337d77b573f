#include "game/ui/home/HomeUI.h"

#include "game/audio/AudioManager.h"
#include "game/ui/home/ChapterSelect.h"
#include "game/ui/home/SettingsUI.h"
#include "game/ui/home/TalentPanel.h"
#include "game/ui/kit/CommonUI.h"

namespace pomra {

void HomeUI::Start() {
  InitCanvasTargetCamera();
  AudioManager::Instance()->PlayBgm(SoundDefine::BgmType::Home, nullptr, true, BGM_VOLUME);
  if (ChapterSelect* chapters = _chapterSelect.get()) chapters->Initialize();
  if (SettingsUI* settings = _setting.get()) settings->Initialize();
  if (TalentPanel* talent = _talent.get()) talent->InitializeRuntime();
}

}  // namespace pomra
