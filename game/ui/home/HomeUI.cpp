/*
 * Brings up the home screen from a single Start: music, the heroine's viewer, then the panels. The
 * viewer comes before the chapter view because that view receives it. Each referenced part may be
 * absent and is then skipped.
 */
#include "game/ui/home/HomeUI.h"

#include "game/audio/AudioManager.h"
#include "game/data/SaveDataManager.h"
#include "game/ui/home/ChapterSelect.h"
#include "game/ui/home/SettingsUI.h"
#include "game/ui/home/TalentPanel.h"
#include "game/ui/kit/CommonUI.h"

namespace pomra {

void HomeUI::Start() {
  InitCanvasTargetCamera();
  AudioManager::Instance()->PlayBgm(SoundDefine::BgmType::Home, nullptr, true, BGM_VOLUME);
  PlayerRenderViewer* viewer = _playerViewer.get();
  if (viewer) {
    // Player() is asked for only after this call, and may still return null.
    viewer->Initialize();
    if (PlayerControllerBase* heroine = viewer->Player()) heroine->OverwriteOutlineWidth(0);
    SetLastPlayModel();
  }
  if (ChapterSelect* chapters = _chapterSelect.get()) chapters->Initialize(viewer);
  if (SettingsUI* settings = _setting.get()) settings->Initialize();
  if (TalentPanel* talent = _talent.get()) talent->InitializeRuntime();
}

void HomeUI::SetLastPlayModel() {
  PlayerRenderViewer* viewer = _playerViewer.get();
  PlayerControllerBase* heroine = viewer ? viewer->Player() : nullptr;
  if (!heroine) return;
  const SaveUserData& user = SaveDataManager::Data().User;
  using Parts = PlayerControllerBase::ModelParts;
  // An id of -1 means no saved part. Saved ids 3, -1 and 5 change hair and bottom and leave the
  // top as it is.
  const std::pair<Parts, int> last[] = {
      {Parts::Hair, user.LastModelHair}, {Parts::Top, user.LastModelTop}, {Parts::Bottom, user.LastModelBottom}};
  for (const auto& [part, id] : last)
    if (id != -1) heroine->ChangeParts(part, id);
}

}  // namespace pomra
