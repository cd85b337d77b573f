/*
 * Shows one skill by taking its picture path from the enum value and its name from the skill
 * table, and hides the whole object for None.
 */
#include "game/skill/SkillIcon.h"

#include "engine/core/GameObject.h"
#include "game/data/MasterDataManager.h"

namespace pomra {

// Only builds the path: value 7 gives "SkillIcon/skill_icon_7", so renumbering the enum changes
// which picture a skill gets.
std::string SkillIcon::LoadTexture(SkillType skill) {
  return ICON_PATH + std::to_string(static_cast<int>(skill));
}

void SkillIcon::Set(SkillType skill) {
  _skill = skill;
  if (skill == SkillType::None) {
    gameObject()->SetActive(false);
    return;
  }
  // Brings back an icon that an earlier None had hidden.
  gameObject()->SetActive(true);
  if (engine::ui::Image* image = _skillImage.get()) image->sprite = LoadTexture(skill);
  if (engine::ui::Text* name = _name.get()) {
    const MasterSkillEntity* row = MasterDataManager::Instance()->skill.Get(skill);
    name->text = row ? row->name : std::string();
  }
}

void SkillIcon::SetNameDisable() {
  if (engine::ui::Text* name = _name.get()) name->gameObject()->SetActive(false);
}

void SkillIcon::SetDisableColor() {
  if (engine::ui::Image* image = _skillImage.get()) image->color = engine::Color{0.5f, 0.5f, 0.5f, 1};
}

}  // namespace pomra
