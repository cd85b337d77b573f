/*
 * Makes a text panel for a skill or a combo. Both Create overloads take the same path: Make
 * instantiates and logs a failure, the master table gives the row, and Fill writes its name and
 * text.
 */
#include "game/skill/SkillDescription.h"

#include "engine/core/Log.h"
#include "game/data/MasterDataManager.h"
#include "game/frame/ResourceManager.h"

namespace pomra {

SkillDescription* SkillDescription::Make(engine::Transform* parent) {
  auto tmpl = ResourceManager::Load<engine::Template>(PATH);
  SkillDescription* panel = tmpl ? tmpl->Instantiate<SkillDescription>(parent) : nullptr;
  if (!panel) engine::Log::Error(std::string("SkillDescription: no template ") + PATH);
  return panel;
}

// Each text is optional in the template; a missing one is skipped and the other still written.
void SkillDescription::Fill(const std::string& name, const std::string& desc) {
  if (engine::ui::Text* t = _name.get()) t->text = name;
  if (engine::ui::Text* t = _desc.get()) t->text = desc;
}

SkillDescription* SkillDescription::Create(SkillType skill, engine::Transform* parent) {
  SkillDescription* panel = Make(parent);
  if (!panel) return nullptr;
  // The panel is returned even without a row, so a non-null result doesn't prove that the skill
  // was found.
  if (const MasterSkillEntity* row = MasterDataManager::Instance()->skill.Get(skill))
    panel->Fill(row->name, row->GetEscapedText());
  return panel;
}

SkillDescription* SkillDescription::Create(ComboType combo, engine::Transform* parent) {
  SkillDescription* panel = Make(parent);
  if (!panel) return nullptr;
  if (const MasterComboEntity* row = MasterDataManager::Instance()->combo.Get(combo))
    panel->Fill(row->name, row->GetEscapedText());
  return panel;
}

}  // namespace pomra
