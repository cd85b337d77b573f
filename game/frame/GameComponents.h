#pragma once

#include <cstdint>

namespace pomra {

// The engine's component types that the game's documents name.
void RegisterEngineComponents();

// Registers every component type the game's documents can name, the
// engine's and each game folder's, with the engine's document loader. False
// when two types claimed one name (each logged): start-up stops then.
bool RegisterGameComponents();

// A hash of the game's own run state (the update lists and the pause count),
// mixed into the summary's stateHash.
uint64_t GameStateHash(uint64_t seed);

}  // namespace pomra
