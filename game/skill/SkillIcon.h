#pragma once
// A skill's icon and name, wherever skills are shown.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/Enums.h"

namespace pomra {

class SkillIcon : public engine::Behaviour {
  ENGINE_COMPONENT(SkillIcon)
 public:
  static constexpr const char* ICON_PATH = "SkillIcon/skill_icon_";

  void Serialize(engine::Archive& ar) override { ar("_skillImage", _skillImage)("_name", _name); }

  // None hides the icon.
  void Set(SkillType skill);
  void SetNameDisable();
  void SetDisableColor();
  // The icon picture's resource path.
  static std::string LoadTexture(SkillType skill);

  SkillType Skill() const { return _skill; }

  engine::Ref<engine::ui::Image> _skillImage;  // optional
  engine::Ref<engine::ui::Text> _name;         // optional

 private:
  SkillType _skill = SkillType::None;
};

}  // namespace pomra
