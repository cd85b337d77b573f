#pragma once
// A panel with the name and text of a skill or a combo (the long touch on
// an icon in the pause dialog).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/frame/Enums.h"

namespace engine {
class Transform;
}

namespace pomra {

class SkillDescription : public engine::Behaviour {
  ENGINE_COMPONENT(SkillDescription)
 public:
  static constexpr const char* PATH = "Prefabs/UI/SkillDescription";

  void Serialize(engine::Archive& ar) override { ar("_name", _name)("_desc", _desc); }

  // Null when the template is missing; a skill or combo without a row
  // leaves the texts as the template has them.
  static SkillDescription* Create(SkillType skill, engine::Transform* parent);
  static SkillDescription* Create(ComboType combo, engine::Transform* parent);

  engine::Ref<engine::ui::Text> _name;
  engine::Ref<engine::ui::Text> _desc;

 private:
  static SkillDescription* Make(engine::Transform* parent);
  void Fill(const std::string& name, const std::string& desc);
};

}  // namespace pomra
