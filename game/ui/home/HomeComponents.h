#pragma once

namespace pomra {

// The home screen's component types, for its scene and dialog documents.
void RegisterHomeComponents();

}  // namespace pomra
