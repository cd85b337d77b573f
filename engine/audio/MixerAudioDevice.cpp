// SDL2_mixer on the sound device. The mixer is process-global, so only one
// such device may be open at a time.

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundFileInfo.h"

namespace engine {

namespace {

// Plays clips and music through SDL2_mixer and keeps the state the library does not report by
// itself. The factory starts SDL audio, opens the mixer and passes the resulting output format to
// the device, whose destructor undoes all of it. Clip handles are indexes into chunks_, where a
// null entry is free for reuse. Music state combines the flags here with the mixer's own answer,
// because a track can end between two Update calls. This flag guards the global mixer from a
// successful open until the device is destroyed.
bool g_mixerOpen = false;

// Expects a volume already clamped to 0..1. Rounds to the nearest mixer step, so with a maximum of
// 128, 0.5 becomes 64.
int MixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

class MixerAudioDevice final : public AudioDevice {
 public:
  // The third factor arrives as bytes per sample and is multiplied by the channel count. For
  // 16-bit stereo that gives 2 * 2 = 4, so LoadClip counts 176400 bytes at 44100 Hz as 1 second.
  MixerAudioDevice(int channelCount, int outRate, int outChannels, int bytesPerFrame)
      : channelCount_(channelCount), outRate_(outRate), bytesPerFrame_(bytesPerFrame * outChannels) {}

  ~MixerAudioDevice() override {
    // Playback halts before chunks and music are freed, and everything is freed before the mixer
    // closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto* chunk : chunks_)
      if (chunk) Mix_FreeChunk(chunk);
    if (music_) Mix_FreeMusic(music_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_mixerOpen = false;
  }

  AudioBackendKind Kind() const override { return AudioBackendKind::Mixer; }
  int ChannelCount() const override { return channelCount_; }

  int LoadClip(const std::string& path, double& length, std::string& error) override {
    // The final 1 makes the mixer close the file stream itself.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    if (!chunk) {
      error = path + ": " + Mix_GetError();
      return -1;
    }
    // Chunks are converted to the output format on load, so the byte count
    // gives the length directly.
    length = double(chunk->alen) / double(bytesPerFrame_) / double(outRate_);
    // Fills the first freed entry, so live handles keep their index.
    for (size_t i = 0; i < chunks_.size(); ++i) {
      if (!chunks_[i]) {
        chunks_[i] = chunk;
        return static_cast<int>(i);
      }
    }
    chunks_.push_back(chunk);
    return static_cast<int>(chunks_.size() - 1);
  }

  void FreeClip(int handle) override {
    // Mix_FreeChunk halts every channel still playing the chunk.
    Mix_FreeChunk(chunks_[static_cast<size_t>(handle)]);
    // The null marks the handle as free for LoadClip and keeps the destructor from freeing the
    // chunk twice.
    chunks_[static_cast<size_t>(handle)] = nullptr;
  }

  void PlayChannel(int channel, int clipHandle, float volume) override {
    // Set before playback starts, so the first samples do not sound at the previous clip's volume.
    Mix_Volume(channel, MixVolume(volume));
    Mix_PlayChannel(channel, chunks_[static_cast<size_t>(clipHandle)], 0);
  }
  // SDL_mixer takes -1 as "all channels", so this relies on the caller's range check.
  void StopChannel(int channel) override { Mix_HaltChannel(channel); }
  bool IsChannelPlaying(int channel) const override { return Mix_Playing(channel) != 0; }
  void SetChannelVolume(int channel, float volume) override { Mix_Volume(channel, MixVolume(volume)); }

  bool LoadMusic(const std::string& path, double& length, std::string& error) override {
    // Also clears the flags and the length, so a failed load leaves no old state behind.
    FreeMusic();
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
      error = path + ": " + Mix_GetError();
      return false;
    }
    length = Mix_MusicDuration(music_);
    // The mixer gives a negative duration when it cannot tell; the file header is asked next, and
    // 0 means the length is unknown.
    if (length <= 0) {
      auto info = ReadSoundFileInfo(path);
      length = info.ok ? info.info.duration : 0.0;
    }
    musicLength_ = length;
    return true;
  }
  void FreeMusic() override {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
    playing_ = paused_ = finished_ = false;
    fallbackPosition_ = musicLength_ = 0;
  }
  void PlayMusic(bool loop, float volume) override {
    if (!music_) return;
    Mix_VolumeMusic(MixVolume(volume));
    // -1 loops without end and 0 plays once. If the mixer refuses, playing_ stays false.
    playing_ = Mix_PlayMusic(music_, loop ? -1 : 0) == 0;
    loop_ = loop;
    paused_ = finished_ = false;
    fallbackPosition_ = 0;
  }
  void StopMusic() override {
    Mix_HaltMusic();
    // Clearing finished_ makes MusicPosition read 0 after a stop instead of the track length.
    playing_ = paused_ = finished_ = false;
    fallbackPosition_ = 0;
  }
  void PauseMusic() override {
    if (!playing_) return;
    Mix_PauseMusic();
    paused_ = true;
  }
  void ResumeMusic() override {
    if (!paused_) return;
    Mix_ResumeMusic();
    paused_ = false;
  }
  void SetMusicVolume(float volume) override { Mix_VolumeMusic(MixVolume(volume)); }
  // Asks the mixer too, so a one-shot that ended since the last Update already
  // reads as stopped.
  bool IsMusicPlaying() const override { return playing_ && !paused_ && Mix_PlayingMusic(); }
  double MusicPosition() const override {
    if (!music_) return 0;
    // The second test covers a one-shot that has ended but whose end Update has not yet recorded.
    if (finished_ || (playing_ && !paused_ && !Mix_PlayingMusic())) return musicLength_;
    if (!playing_ && !paused_) return 0.0;
    const double pos = Mix_GetMusicPosition(music_);
    // A negative answer means the decoder cannot tell, so the time summed in Update is used.
    return pos >= 0 ? pos : fallbackPosition_;
  }

  void Update(double dt) override {
    // Returning while paused keeps the fallback clock still, in step with the music.
    if (!playing_ || paused_) return;
    if (!Mix_PlayingMusic()) {
      playing_ = false;
      finished_ = true;
      return;
    }
    fallbackPosition_ += dt;
    // With an unknown length of 0 the clock just keeps counting, as there is nothing to wrap or
    // clamp to.
    if (fallbackPosition_ >= musicLength_ && musicLength_ > 0)
      fallbackPosition_ = loop_ ? std::fmod(fallbackPosition_, musicLength_) : musicLength_;
  }

 private:
  int channelCount_;
  int outRate_;
  int bytesPerFrame_;
  std::vector<Mix_Chunk*> chunks_;
  Mix_Music* music_ = nullptr;
  double musicLength_ = 0;
  double fallbackPosition_ = 0;  // seconds, for decoders that cannot tell their position
  bool loop_ = false;
  bool playing_ = false;
  bool paused_ = false;
  bool finished_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateMixerAudioDevice(const AudioSystemDef& def, std::string& error) {
  if (g_mixerOpen) {
    error = "audio device: SDL_mixer is already open in this process";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("audio device: SDL_InitSubSystem(AUDIO) failed: ") + SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder library; OGG is optional
  // Asks for 16-bit stereo. On failure the two earlier setup steps are undone before returning.
  if (Mix_OpenAudio(def.sampleRate, AUDIO_S16SYS, 2, def.bufferFrames) != 0) {
    error = std::string("audio device: Mix_OpenAudio failed: ") + Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // Reads back what was really opened, as clip lengths are computed from the actual rate, sample
  // size and channel count.
  Mix_QuerySpec(&rate, &format, &channels);
  // The count the mixer grants is passed on, and AudioSystem sizes its channel table from it.
  const int allocated = Mix_AllocateChannels(def.channelCount);
  // Set only once no failure return is left, so a failed open can be tried again.
  g_mixerOpen = true;
  return std::make_unique<MixerAudioDevice>(allocated, rate, channels, SDL_AUDIO_BITSIZE(format) / 8);
}

}  // namespace engine
