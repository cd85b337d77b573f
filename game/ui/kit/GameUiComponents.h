#pragma once

namespace pomra {

// Registers the common UI, the scene switcher, the audio manager and the
// title screen with the document loader, so scenes and templates can name them.
void RegisterGameUiComponents();

}  // namespace pomra
