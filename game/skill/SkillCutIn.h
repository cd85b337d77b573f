#pragma once
// The cut-in that announces a completed combo: its name in brackets over the
// icons of its skills, for the length of its animation.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/frame/Enums.h"

namespace engine {
class Transform;
}

namespace pomra {

class SkillCutIn : public engine::Behaviour {
  ENGINE_COMPONENT(SkillCutIn)
 public:
  static constexpr const char* PATH = "Prefabs/UI/SkillCutIn";
  static constexpr const char* ICON_LAYOUT_PATH = "Prefabs/UI/SkillIconCutIn";

  void Serialize(engine::Archive& ar) override { ar("_comboText", _comboText)("_length", _length); }

  // Null when the template is missing (onFinish then runs at once).
  static SkillCutIn* Create(engine::Transform* parent, const std::vector<SkillType>& skills, ComboType combo,
                            std::function<void()> onFinish);
  // The icon layout's number for a combo of `skillNum` skills.
  static int LayoutIndex(size_t skillNum);

  void Update() override;
  const std::string& ComboText() const;

  engine::Ref<engine::ui::Text> _comboText;
  float _length = 1.6f;  // seconds the cut-in plays

 private:
  void PlayIntro();

  std::function<void()> _onFinish;
  float _time = 0;
};

}  // namespace pomra
