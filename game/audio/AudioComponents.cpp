/*
 * Registers the audio manager's component type with the engine.
 */
#include "game/audio/AudioComponents.h"

#include "engine/core/ComponentTypes.h"
#include "game/audio/AudioManager.h"

namespace pomra {

void RegisterAudioComponents() { engine::ComponentTypes::Register<AudioManager>(); }

}  // namespace pomra
