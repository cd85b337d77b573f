#pragma once

namespace pomra {

// Registers the heroine's bullets, pools, orbs, drones and lasers.
void RegisterPlayerWeaponComponents();

}  // namespace pomra
