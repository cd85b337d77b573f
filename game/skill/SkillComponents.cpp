/*
 * Adds the skill screens' behaviours to the engine's component registry. A new behaviour for these
 * screens needs its own include and Register line here before a document can name it.
 */
#include "game/skill/SkillComponents.h"

#include "engine/core/ComponentTypes.h"
#include "game/skill/LevelUpAnim.h"
#include "game/skill/SkillCutIn.h"
#include "game/skill/SkillGetDialog.h"
#include "game/skill/SkillIcon.h"
#include "game/skill/SkillList.h"
#include "game/skill/SkillDescription.h"

namespace pomra {

void RegisterSkillComponents() {
  using engine::ComponentTypes;
  ComponentTypes::Register<SkillGetDialog>();
  ComponentTypes::Register<SkillIcon>();
  ComponentTypes::Register<SkillCutIn>();
  ComponentTypes::Register<LevelUpAnim>();
  ComponentTypes::Register<SkillList>();
  ComponentTypes::Register<SkillDescription>();
}

}  // namespace pomra
