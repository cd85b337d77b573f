/*
 * Connects the settings switches to the user save data. Initialize passes each toggle through
 * Bind, which sets the stored value and then attaches a handler that writes changes back and
 * clicks. Quality is also applied to the graphics at once.
 */
#include "game/ui/home/SettingsUI.h"

#include "game/audio/AudioManager.h"
#include "game/data/SaveDataManager.h"
#include "game/frame/GameDefine.h"
#include "game/frame/GraphicSettings.h"
#include "game/ui/home/Credit.h"
#include "game/ui/home/HomeUI.h"

namespace pomra {

namespace {
void PlayClick() {
  if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySe(SoundDefine::SeType::Button2);
}

// Shows the saved value first; only then does a change reach `onChange`.
void Bind(engine::ui::Toggle* toggle, bool saved, std::function<void(bool)> onChange) {
  if (!toggle) return;
  // The false keeps this assignment from notifying listeners, so a handler left from an earlier
  // Initialize does not run.
  toggle->set_isOn(saved, false);
  // Without this, a second Initialize would stack handlers and one tap would click twice.
  toggle->onValueChanged.RemoveAllListeners();
  toggle->onValueChanged.AddListener(std::move(onChange));
}
}  // namespace

std::string SettingsUI::VersionText(const std::string& version) { return "ver. " + version; }

void SettingsUI::Initialize() {
  SaveUserData& user = SaveDataManager::Data().User;
  Bind(_toggleBGM.get(), user.Bgm, [](bool on) {
    SaveDataManager::Data().User.Bgm = on;  // the audio manager follows it every frame
    PlayClick();
  });
  Bind(_toggleStory.get(), user.Story, [](bool on) {
    SaveDataManager::Data().User.Story = on;
    PlayClick();
  });
  Bind(_toggleQuality.get(), user.HighQuality, [](bool on) {
    SaveDataManager::Data().User.HighQuality = on;
    // Saving alone does not change the picture, so the new value is applied here too.
    GraphicSettings::ApplySaveData(on);
    PlayClick();
  });
  if (ButtonCommon* credit = _buttonCredit.get()) {
    credit->SetClickCallback([] {
      if (HomeUI::HasInstance()) HomeUI::Instance()->OpenDialog<Credit>();
    });
  }
  if (ButtonCommon* clear = _buttonDataClear.get()) clear->gameObject()->SetActive(false);
  if (engine::ui::Text* version = _version.get()) version->set_text(VersionText(GameDefine::APP_VERSION));
}

}  // namespace pomra
