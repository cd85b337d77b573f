#pragma once

namespace pomra {

// The stage screen's component types, for documents to name.
void RegisterHudComponents();

}  // namespace pomra
