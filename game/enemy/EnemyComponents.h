#pragma once

namespace pomra {

// Makes the enemies' component types known to scene and template documents.
void RegisterEnemyComponents();

}  // namespace pomra
