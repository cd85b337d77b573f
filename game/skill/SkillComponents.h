#pragma once

namespace pomra {

// The skill screens' component types, for documents to name.
void RegisterSkillComponents();

}  // namespace pomra
