#pragma once

namespace pomra {

// The data folder's component types (the table and save managers).
void RegisterDataComponents();

}  // namespace pomra
