#pragma once
// The settings panel: version, music, story replay and quality switches, and
// the credits. Switches show the saved values before they are listened to,
// so opening the panel changes nothing and plays no sound.

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBehaviour.h"
#include "game/ui/kit/ButtonCommon.h"

namespace pomra {

class SettingsUI : public engine::ui::UiBehaviour {
  ENGINE_COMPONENT(SettingsUI)
 public:
  engine::Ref<engine::ui::Text> _version;
  engine::Ref<engine::ui::Toggle> _toggleBGM;
  engine::Ref<engine::ui::Toggle> _toggleStory;
  engine::Ref<engine::ui::Toggle> _toggleQuality;
  engine::Ref<ButtonCommon> _buttonCredit;
  engine::Ref<ButtonCommon> _buttonDataClear;

  void Serialize(engine::Archive& ar) override {
    ar("_version", _version)("_toggleBGM", _toggleBGM)("_toggleStory", _toggleStory)("_toggleQuality",
                                                                                     _toggleQuality)(
        "_buttonCredit", _buttonCredit)("_buttonDataClear", _buttonDataClear);
  }

  void Initialize();

  // "ver. " and the version.
  static std::string VersionText(const std::string& version);
};

}  // namespace pomra
