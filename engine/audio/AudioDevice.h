#pragma once
// The back end under AudioSystem. AudioSystem keeps the bookkeeping (clip
// slots, channel ranges, volume clamping, error reporting) and hands a device
// only checked arguments: channels in range, volumes in 0..1, live clip handles.

#include <memory>
#include <string>

#include "engine/audio/AudioTypes.h"

namespace engine {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual AudioBackendKind Kind() const = 0;
  virtual int ChannelCount() const = 0;

  // Returns a device handle (>= 0) and the clip length in seconds, or -1 with
  // `error` set.
  virtual int LoadClip(const std::string& path, double& length, std::string& error) = 0;
  virtual void FreeClip(int handle) = 0;

  virtual void PlayChannel(int channel, int clipHandle, float volume) = 0;  // restarts a busy channel
  virtual void StopChannel(int channel) = 0;
  virtual bool IsChannelPlaying(int channel) const = 0;
  virtual void SetChannelVolume(int channel, float volume) = 0;

  virtual bool LoadMusic(const std::string& path, double& length, std::string& error) = 0;
  virtual void FreeMusic() = 0;
  virtual void PlayMusic(bool loop, float volume) = 0;  // from the start
  virtual void StopMusic() = 0;
  virtual void PauseMusic() = 0;
  virtual void ResumeMusic() = 0;
  virtual void SetMusicVolume(float volume) = 0;
  virtual bool IsMusicPlaying() const = 0;   // false while paused or stopped
  virtual double MusicPosition() const = 0;  // seconds into the track

  // Frame time in seconds, never negative.
  virtual void Update(double dt) = 0;
};

std::unique_ptr<AudioDevice> CreateHeadlessAudioDevice(const AudioSystemDef& def);
// nullptr with `error` set when the device cannot be opened.
std::unique_ptr<AudioDevice> CreateMixerAudioDevice(const AudioSystemDef& def, std::string& error);

}  // namespace engine
