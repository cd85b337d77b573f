#pragma once
// The engine's audio service: loaded clips, a fixed set of effect channels and
// one music player. Advance it once per frame with Update(dt).
//
// Errors (missing files, bad channel numbers, no free channel) never throw:
// the call returns a failure value, the reason goes to the log and stays
// readable through LastError() until the next failure.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioTypes.h"
#include "engine/core/SlotPool.h"

namespace engine {

class AudioDevice;

class AudioSystem {
 public:
  explicit AudioSystem(const AudioSystemDef& def = {});
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The back end actually in use (Auto resolves to Mixer or Headless).
  AudioBackendKind Backend() const;
  bool IsHeadless() const { return Backend() == AudioBackendKind::Headless; }

  // Frame time in seconds; negative or non-finite values count as 0.
  void Update(float dt);

  // --- Clips ---------------------------------------------------------------
  // Loading the same resolved file twice gives the same id. An invalid id
  // (generation 0) means failure.
  ClipId LoadClip(const std::string& path);
  void UnloadClip(ClipId clip);  // stops the channels playing it
  bool IsValid(ClipId clip) const;
  float ClipLength(ClipId clip) const;  // seconds; 0 for an invalid id

  // --- Effect channels -----------------------------------------------------
  int ChannelCount() const;
  // Plays on the lowest channel that is not playing; returns it, or -1 when
  // every channel is busy (the play is dropped and reported).
  int Play(ClipId clip, float volume = 1.0f);
  // Plays on the given channel, restarting whatever it was playing.
  bool PlayOnChannel(int channel, ClipId clip, float volume = 1.0f);
  void Stop(int channel);
  void StopAll();
  bool IsPlaying(int channel) const;
  // The clip last given to the channel; kept after it stops, cleared when the
  // clip is unloaded.
  ClipId ChannelClip(int channel) const;
  void SetChannelVolume(int channel, float volume);  // 0..1, clamped
  float ChannelVolume(int channel) const;
  int FindFreeChannel() const;  // -1 when all are playing

  // --- Voices --------------------------------------------------------------
  // Every play on a channel starts a voice; a voice handle reaches that one
  // sound only. Stale handles are refused: false, nothing changed.
  VoiceId PlayVoice(ClipId clip, float volume = 1.0f);  // invalid when dropped, as Play
  VoiceId ChannelVoice(int channel) const;              // the voice sounding there, or invalid
  bool IsVoicePlaying(VoiceId voice) const;
  bool StopVoice(VoiceId voice);
  bool SetVoiceVolume(VoiceId voice, float volume);
  size_t VoiceCount() const { return voices_.Count(); }

  // --- Music ---------------------------------------------------------------
  // Replaces the current track (stopping it). False when the file is missing
  // or unreadable; the player is then empty.
  bool LoadMusic(const std::string& path);
  void UnloadMusic();
  bool HasMusic() const;
  const std::string& MusicPath() const;     // resolved path, empty without a track
  bool PlayMusic(bool loop, float volume);  // from the start; false without a track
  bool PlayMusic(const std::string& path, bool loop, float volume);
  void StopMusic();  // back to the start, track kept
  void PauseMusic();
  void ResumeMusic();
  bool IsMusicPlaying() const;  // false while paused
  bool IsMusicPaused() const;
  bool MusicLoops() const;
  void SetMusicVolume(float volume);  // 0..1, clamped
  float MusicVolume() const;
  float MusicPosition() const;  // seconds into the track; its length after a one-shot ends
  float MusicLength() const;    // seconds; 0 without a track

  const std::string& LastError() const { return lastError_; }

  // The path LoadClip / LoadMusic would open, or empty when none exists.
  std::string ResolvePath(const std::string& path) const;

 private:
  struct ClipSlot {
    int deviceHandle = -1;
    double length = 0;  // seconds
    std::string path;
  };
  struct ChannelState {
    ClipId clip;
    VoiceId voice;
    float volume = 1.0f;
  };

  const ClipSlot* Slot(ClipId clip) const;
  bool CheckChannel(int channel, const char* what) const;
  const int* VoiceChannel(VoiceId voice) const;  // null for a stale voice
  void StartVoice(int channel);
  void EndVoice(int channel);
  void EndFinishedVoices();
  void Report(std::string message) const;

  AudioSystemDef def_;
  std::unique_ptr<AudioDevice> device_;
  SlotPool<ClipSlot> clips_;  // the engine's generation-checked slots
  std::unordered_map<std::string, ClipId> clipsByPath_;
  std::vector<ChannelState> channels_;
  SlotPool<int> voices_;  // voice → its channel, in the same slots

  std::string musicPath_;
  double musicLength_ = 0;
  float musicVolume_ = 1.0f;
  bool musicLoop_ = false;
  bool musicPaused_ = false;

  mutable std::string lastError_;
};

}  // namespace engine
