#pragma once

#include <cstdint>

namespace pomra {

// Registers every component type the game's documents can name, the
// engine's and the game's own, with the engine's document loader.
void RegisterGameComponents();

// A hash of the game's own run state (the update lists and the pause count),
// mixed into the summary's stateHash.
uint64_t GameStateHash(uint64_t seed);

}  // namespace pomra
