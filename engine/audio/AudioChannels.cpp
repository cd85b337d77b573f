// The effect channels of the audio service.

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

// Plays clips on a fixed set of effect channels. The device decides whether a channel is still
// sounding, while channels_ remembers its last clip, volume and voice. Calls that take a channel
// number pass it through CheckChannel before they index channels_ or reach the device. Play picks
// a free channel and hands over to PlayOnChannel, which also starts the voice that Stop and
// StopAll later end.
int AudioSystem::ChannelCount() const { return static_cast<int>(channels_.size()); }

bool AudioSystem::CheckChannel(int channel, const char* what) const {
  // With 60 channels, 0 to 59 pass, while -1 and 60 are reported under the caller's name.
  if (channel >= 0 && channel < ChannelCount()) return true;
  Report(std::string("audio: ") + what + ": channel " + std::to_string(channel) + " is outside 0.." +
         std::to_string(ChannelCount() - 1));
  return false;
}

int AudioSystem::FindFreeChannel() const {
  // Asks the device rather than the voices, so a clip that ended since the last Update already
  // counts as free.
  for (int ch = 0; ch < ChannelCount(); ++ch)
    if (!device_->IsChannelPlaying(ch)) return ch;
  return -1;
}

int AudioSystem::Play(ClipId clip, float volume) {
  // Must come first: the busy report below dereferences Slot(clip) without another check.
  if (!Slot(clip)) {
    Report("audio: Play: invalid clip id");
    return -1;
  }
  const int channel = FindFreeChannel();
  if (channel < 0) {
    Report("audio: Play: all " + std::to_string(ChannelCount()) + " channels are busy, '" + Slot(clip)->path +
           "' dropped");
    return -1;
  }
  PlayOnChannel(channel, clip, volume);
  return channel;
}

bool AudioSystem::PlayOnChannel(int channel, ClipId clip, float volume) {
  if (!CheckChannel(channel, "PlayOnChannel")) return false;
  const ClipSlot* slot = Slot(clip);
  if (!slot) {
    Report("audio: PlayOnChannel: invalid clip id");
    return false;
  }
  ChannelState& ch = channels_[static_cast<size_t>(channel)];
  ch.clip = clip;
  ch.volume = ClampVolume(volume);
  device_->PlayChannel(channel, slot->deviceHandle, ch.volume);
  // Ends the voice of the sound just replaced, so its old handles go stale, then registers the new
  // one.
  StartVoice(channel);
  return true;
}

void AudioSystem::Stop(int channel) {
  if (!CheckChannel(channel, "Stop")) return;
  device_->StopChannel(channel);
  EndVoice(channel);
}

void AudioSystem::StopAll() {
  for (int ch = 0; ch < ChannelCount(); ++ch) {
    device_->StopChannel(ch);
    EndVoice(ch);
  }
}

bool AudioSystem::IsPlaying(int channel) const {
  return CheckChannel(channel, "IsPlaying") && device_->IsChannelPlaying(channel);
}

ClipId AudioSystem::ChannelClip(int channel) const {
  return CheckChannel(channel, "ChannelClip") ? channels_[static_cast<size_t>(channel)].clip : ClipId{};
}

void AudioSystem::SetChannelVolume(int channel, float volume) {
  if (!CheckChannel(channel, "SetChannelVolume")) return;
  ChannelState& ch = channels_[static_cast<size_t>(channel)];
  ch.volume = ClampVolume(volume);
  device_->SetChannelVolume(channel, ch.volume);
}

float AudioSystem::ChannelVolume(int channel) const {
  return CheckChannel(channel, "ChannelVolume") ? channels_[static_cast<size_t>(channel)].volume : 0.0f;
}

}  // namespace engine
