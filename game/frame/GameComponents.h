#pragma once

#include <cstdint>

namespace pomra {

// Registers every component type of the game with the engine's document
// loader, so scenes and templates can name them.
void RegisterGameComponents();

// A hash of the game's own run state (the update lists and the pause count),
// mixed into the summary's stateHash.
uint64_t GameStateHash(uint64_t seed);

}  // namespace pomra
