#pragma once

namespace pomra {

// Makes the stage's component types known to scene and template documents.
void RegisterStageComponents();

}  // namespace pomra
