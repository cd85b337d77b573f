// Voices: handles of single sounds on the effect channels, in the engine's
// generation-checked slots. A channel is reused for the next sound as soon as
// it is free, so a channel number kept by a caller may name someone else's
// sound; a voice cannot.

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioSystem::StartVoice(int channel) {
  EndVoice(channel);
  auto [index, generation] = voices_.Add(channel);
  channels_[static_cast<size_t>(channel)].voice = {index, generation};
}

void AudioSystem::EndVoice(int channel) {
  VoiceId& voice = channels_[static_cast<size_t>(channel)].voice;
  if (voices_.Get(voice.index, voice.generation)) voices_.Remove(voice.index);
  voice = {};
}

void AudioSystem::EndFinishedVoices() {
  if (voices_.Count() == 0) return;
  for (int ch = 0; ch < ChannelCount(); ++ch)
    if (channels_[static_cast<size_t>(ch)].voice.generation != 0 && !device_->IsChannelPlaying(ch)) EndVoice(ch);
}

const int* AudioSystem::VoiceChannel(VoiceId voice) const { return voices_.Get(voice.index, voice.generation); }

VoiceId AudioSystem::PlayVoice(ClipId clip, float volume) {
  const int channel = Play(clip, volume);
  return channel < 0 ? VoiceId{} : channels_[static_cast<size_t>(channel)].voice;
}

VoiceId AudioSystem::ChannelVoice(int channel) const {
  if (!CheckChannel(channel, "ChannelVoice")) return {};
  const VoiceId voice = channels_[static_cast<size_t>(channel)].voice;
  return device_->IsChannelPlaying(channel) ? voice : VoiceId{};
}

bool AudioSystem::IsVoicePlaying(VoiceId voice) const {
  const int* channel = VoiceChannel(voice);
  return channel && device_->IsChannelPlaying(*channel);
}

bool AudioSystem::StopVoice(VoiceId voice) {
  const int* channel = VoiceChannel(voice);
  if (!channel || !device_->IsChannelPlaying(*channel)) return false;
  Stop(*channel);
  return true;
}

bool AudioSystem::SetVoiceVolume(VoiceId voice, float volume) {
  const int* channel = VoiceChannel(voice);
  if (!channel || !device_->IsChannelPlaying(*channel)) return false;
  SetChannelVolume(*channel, volume);
  return true;
}

}  // namespace engine
