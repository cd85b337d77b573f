#pragma once
// The pause: the heroine's picture, every skill she holds (one icon per
// level, a description on a long touch) and her combos; go on or retire.
// Opened from inside a skill draw it offers only "close", so no run is
// left mid-draw.

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "game/frame/Enums.h"
#include "game/ui/kit/ButtonCommon.h"
#include "game/ui/kit/DialogCommon.h"

namespace pomra {

class PauseDialog : public DialogCommon {
  ENGINE_COMPONENT(PauseDialog)
 public:
  enum class ButtonType : int32_t { RetirePlay = 0, Close = 1 };

  void Serialize(engine::Archive& ar) override;

  static PauseDialog* Open(ButtonType buttonType, std::function<void()> onClose);
  void Close();
  void Retire();

  int SkillIconCount() const { return _skillIconCount; }
  bool IsEmptyShown() const;
  bool IsDescriptionShown() const { return static_cast<bool>(_skillDesc); }

  engine::Ref<engine::GameObject> _skillRoot;
  std::string _skillIcon;  // template of one icon, with a ButtonCommon
  engine::Ref<ButtonCommon> _retire;
  engine::Ref<ButtonCommon> _play;
  engine::Ref<ButtonCommon> _close;
  engine::Ref<engine::ui::RawImage> _charaImage;
  engine::Ref<engine::GameObject> _emptyObj;
  engine::Ref<engine::GameObject> _comboList;

 private:
  void Init();
  void SetButtons(ButtonType buttonType);
  void AddSkillIcon(const engine::Template& tmpl, engine::Transform* root, SkillType skill);
  void ShowDescription(SkillType skill);
  void HideDescription();

  std::function<void()> _onClose;
  engine::Ref<engine::GameObject> _skillDesc;
  int _skillIconCount = 0;
  bool _closed = false;
};

}  // namespace pomra
