#include "game/skill/SkillDrawContext.h"

namespace pomra {

SkillDrawContext SkillDrawContext::OfStage() {
  // Without the running stage's heroine the draw shows its offers only.
  return {};
}

}  // namespace pomra
