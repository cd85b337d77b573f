#pragma once
// Plain types of the audio service, shared by its public API and its devices.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Handle of a loaded clip. The generation changes when a slot is reused, so an
// id kept after UnloadClip never reaches the clip that took its place.
struct ClipId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live clip
  bool operator==(const ClipId&) const = default;
};

// Handle of one sound on an effect channel, from the moment it starts until
// it ends (played out, stopped, its clip unloaded, or its channel restarted).
// A voice kept after that names nothing, so stopping it or changing its volume
// never reaches the sound that took the channel next.
struct VoiceId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live voice
  bool operator==(const VoiceId&) const = default;
};

enum class AudioBackendKind {
  Auto,      // the sound device, or Headless when it cannot be opened
  Mixer,     // SDL2_mixer (SDL_AUDIODRIVER=dummy works too); Headless, reported, if it cannot open
  Headless,  // no device at all; clips still "play" for their length in Update time
};

struct AudioSystemDef {
  AudioBackendKind backend = AudioBackendKind::Auto;
  int channelCount = 60;    // effect channels, 1..256
  int sampleRate = 44100;   // device output rate, Hz
  int bufferFrames = 1024;  // device buffer, sample frames
  // Folders tried in order for a relative clip or music path; the path as given
  // is tried when the list is empty. A path without extension also tries
  // ".wav" and then ".ogg".
  std::vector<std::string> searchRoots;
};

// What the header of a sound file says, read without decoding the samples.
struct SoundFileInfo {
  int channels = 0;
  int sampleRate = 0;     // Hz
  int bitsPerSample = 0;  // 0 for compressed formats
  uint64_t frameCount = 0;
  double duration = 0.0;  // seconds
};

// Volumes are fractions of full scale; anything outside 0..1 (or NaN) is
// brought back into range rather than refused.
inline float ClampVolume(float volume) {
  if (!(volume > 0.0f)) return 0.0f;
  return volume > 1.0f ? 1.0f : volume;
}

}  // namespace engine
