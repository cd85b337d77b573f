#pragma once
// Announces a newly opened chapter once, with its picture and name.

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/kit/ButtonCommon.h"
#include "game/ui/kit/DialogCommon.h"

namespace pomra {

class AreaOpeningDialog : public DialogCommon {
  ENGINE_COMPONENT(AreaOpeningDialog)
 public:
  engine::Ref<engine::ui::RawImage> _image;
  engine::Ref<engine::ui::Text> _name;
  engine::Ref<ButtonCommon> _button;

  void Serialize(engine::Archive& ar) override { ar("_image", _image)("_name", _name)("_button", _button); }

  // Opens on the home screen; it takes no pause count (nothing plays there).
  static AreaOpeningDialog* Open(int chapterId);
  void Show(int chapterId);
};

// "StageImage/stg" and the chapter id with at least three digits.
std::string StageImagePath(int chapterId);

}  // namespace pomra
