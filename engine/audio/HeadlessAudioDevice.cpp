// A device that opens nothing. Clips and music "play" for their real length,
// measured in the frame time handed to Update, so the game's is-playing and
// position checks behave as they would with sound, frame for frame.

#include <cmath>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundFileInfo.h"

namespace engine {

namespace {

// Simulates playback by counting time instead of producing sound. Loading reads only a file's
// length, playing a clip copies that length into the channel as remaining seconds, and Update
// counts it down. Music works the other way, with a position that rises towards the track length.
// Nothing advances between Update calls, so the playing state changes only there or through an
// explicit call.
class HeadlessAudioDevice final : public AudioDevice {
 public:
  explicit HeadlessAudioDevice(int channelCount) : channels_(static_cast<size_t>(channelCount)) {}

  AudioBackendKind Kind() const override { return AudioBackendKind::Headless; }
  int ChannelCount() const override { return static_cast<int>(channels_.size()); }

  int LoadClip(const std::string& path, double& length, std::string& error) override {
    auto r = ReadSoundFileInfo(path);
    if (!r.ok) {
      error = r.error;
      return -1;
    }
    length = r.info.duration;
    // Freed handles are reused first, lowest index first, which keeps the handles already given
    // out unchanged.
    for (size_t i = 0; i < clipLengths_.size(); ++i) {
      if (clipLengths_[i] < 0) {
        clipLengths_[i] = length;
        return static_cast<int>(i);
      }
    }
    clipLengths_.push_back(length);
    return static_cast<int>(clipLengths_.size() - 1);
  }

  void FreeClip(int handle) override {
    // Channels that still name this handle are reset, since the next LoadClip may give the same
    // number to another clip.
    for (auto& ch : channels_)
      if (ch.clip == handle) ch = {};
    clipLengths_[static_cast<size_t>(handle)] = -1.0;
  }

  void PlayChannel(int channel, int clipHandle, float) override {
    // Overwriting the whole entry is what restarts a busy channel. A clip of length 0 never reads
    // as playing.
    channels_[static_cast<size_t>(channel)] = {clipHandle, clipLengths_[static_cast<size_t>(clipHandle)]};
  }
  void StopChannel(int channel) override { channels_[static_cast<size_t>(channel)].remaining = 0; }
  bool IsChannelPlaying(int channel) const override { return channels_[static_cast<size_t>(channel)].remaining > 0; }
  void SetChannelVolume(int, float) override {}

  bool LoadMusic(const std::string& path, double& length, std::string& error) override {
    auto r = ReadSoundFileInfo(path);
    if (!r.ok) {
      error = r.error;
      return false;
    }
    musicLength_ = length = r.info.duration;
    musicPosition_ = 0;
    musicPlaying_ = false;
    return true;
  }
  void FreeMusic() override {
    musicLength_ = musicPosition_ = 0;
    musicPlaying_ = false;
  }
  void PlayMusic(bool loop, float) override {
    musicLoop_ = loop;
    musicPosition_ = 0;
    // A track of length 0 never starts, so the fmod in Update has a positive divisor.
    musicPlaying_ = musicLength_ > 0;
    musicPaused_ = false;
  }
  void StopMusic() override {
    musicPlaying_ = musicPaused_ = false;
    musicPosition_ = 0;
  }
  void PauseMusic() override {
    // musicPlaying_ stays true during a pause; IsMusicPlaying combines both flags, and resuming
    // goes on from the kept position.
    if (musicPlaying_) musicPaused_ = true;
  }
  void ResumeMusic() override { musicPaused_ = false; }
  void SetMusicVolume(float) override {}
  bool IsMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
  double MusicPosition() const override { return musicPosition_; }

  void Update(double dt) override {
    for (auto& ch : channels_) {
      // May end slightly below zero, which counts as finished. A 0.05 s clip with 0.016 s frames
      // has 0.002 s left after three updates and ends on the fourth.
      if (ch.remaining > 0) ch.remaining -= dt;
    }
    // Only music is skipped here; the channels above have already advanced.
    if (!IsMusicPlaying()) return;
    musicPosition_ += dt;
    if (musicPosition_ < musicLength_) return;
    if (musicLoop_) {
      // Carries the overshoot into the next round: a 10 s track reaching 10.2 s goes on at 0.2 s.
      // This also holds for a step longer than the track.
      musicPosition_ = std::fmod(musicPosition_, musicLength_);
    } else {
      // A finished track rests at its end, as a device reports it.
      musicPosition_ = musicLength_;
      musicPlaying_ = false;
    }
  }

 private:
  struct Channel {
    // Kept when a channel stops; only FreeClip or the next play changes it.
    int clip = -1;
    double remaining = 0;  // seconds of the clip still to play
  };
  std::vector<Channel> channels_;
  std::vector<double> clipLengths_;  // seconds; < 0 marks a free handle
  double musicLength_ = 0;
  double musicPosition_ = 0;
  bool musicLoop_ = false;
  bool musicPlaying_ = false;
  bool musicPaused_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateHeadlessAudioDevice(const AudioSystemDef& def) {
  return std::make_unique<HeadlessAudioDevice>(def.channelCount);
}

}  // namespace engine
