#pragma once
// Registers the heroine's component types and asset loaders, so scenes and
// templates can name them.

namespace pomra {

void RegisterPlayerComponents();

}  // namespace pomra
