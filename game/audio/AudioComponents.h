#pragma once

namespace pomra {

// The audio folder's component types.
void RegisterAudioComponents();

}  // namespace pomra
