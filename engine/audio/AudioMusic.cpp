// The music player of the audio service: one track at a time.

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

// Keeps one music track and its play state, and forwards each change to the device. A non-empty
// musicPath_ is the sole mark that a track is loaded, so it is set only after the device accepts
// the file and cleared on unload. Loading drops the old track before looking for the new one, so a
// failed load leaves the player empty.
bool AudioSystem::LoadMusic(const std::string& path) {
  UnloadMusic();
  const std::string resolved = ResolvePath(path);
  if (resolved.empty()) {
    Report("audio: music '" + path + "' not found");
    return false;
  }
  std::string error;
  double length = 0;
  if (!device_->LoadMusic(resolved, length, error)) {
    Report("audio: cannot load music " + error);
    return false;
  }
  musicPath_ = resolved;
  musicLength_ = length;
  return true;
}

void AudioSystem::UnloadMusic() {
  // Without a track the device is not called and the fields keep their values; loop mode and
  // volume also outlive an unload.
  if (musicPath_.empty()) return;
  device_->FreeMusic();
  musicPath_.clear();
  musicLength_ = 0;
  musicPaused_ = false;
}

bool AudioSystem::HasMusic() const { return !musicPath_.empty(); }
const std::string& AudioSystem::MusicPath() const { return musicPath_; }

bool AudioSystem::PlayMusic(bool loop, float volume) {
  if (!HasMusic()) {
    Report("audio: PlayMusic: no track loaded");
    return false;
  }
  musicLoop_ = loop;
  musicVolume_ = ClampVolume(volume);
  // A fresh start cancels an earlier pause, otherwise IsMusicPaused would stay true while the
  // track plays.
  musicPaused_ = false;
  device_->PlayMusic(loop, musicVolume_);
  return true;
}

bool AudioSystem::PlayMusic(const std::string& path, bool loop, float volume) {
  // The && skips playback when loading fails, and LoadMusic has then already reported the reason.
  return LoadMusic(path) && PlayMusic(loop, volume);
}

void AudioSystem::StopMusic() {
  musicPaused_ = false;
  if (HasMusic()) device_->StopMusic();
}

void AudioSystem::PauseMusic() {
  // Stopped, finished or already paused music returns here, so musicPaused_ is set only when there
  // is something to resume.
  if (!device_->IsMusicPlaying()) return;
  device_->PauseMusic();
  musicPaused_ = true;
}

void AudioSystem::ResumeMusic() {
  if (!musicPaused_) return;
  device_->ResumeMusic();
  musicPaused_ = false;
}

bool AudioSystem::IsMusicPlaying() const { return HasMusic() && device_->IsMusicPlaying(); }
bool AudioSystem::IsMusicPaused() const { return musicPaused_; }
bool AudioSystem::MusicLoops() const { return musicLoop_; }

void AudioSystem::SetMusicVolume(float volume) {
  musicVolume_ = ClampVolume(volume);
  device_->SetMusicVolume(musicVolume_);
}

float AudioSystem::MusicVolume() const { return musicVolume_; }
float AudioSystem::MusicPosition() const { return HasMusic() ? static_cast<float>(device_->MusicPosition()) : 0.0f; }
float AudioSystem::MusicLength() const { return static_cast<float>(musicLength_); }

}  // namespace engine
