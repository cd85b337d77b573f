#pragma once

namespace pomra {

// The UI toolkit's component types (fades, dialogs, buttons, tabs, widgets).
void RegisterUiKitComponents();

}  // namespace pomra
