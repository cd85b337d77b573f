#pragma once
// One music player and 60 effect players for the whole run. Common effects are
// loaded at start-up into players of their own (from the last player down), so
// playing one again restarts it instead of layering copies; other effects take
// the first idle player each time. The music follows the user's music setting.

#include <array>
#include <functional>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "game/audio/SoundDefine.h"
#include "game/frame/MonoSingleton.h"

namespace pomra {

class AudioManager : public MonoSingleton<AudioManager> {
  ENGINE_COMPONENT(AudioManager)
 public:
  static constexpr int MAX_AUDIO_NUM = 60;

  // An effect player and the common effect it is kept for (null: free for any).
  struct SeInfo {
    int channel = -1;
    const SoundDefine::SeData* seData = nullptr;
    engine::ClipId clip;  // the reserved effect's clip (invalid when its file is missing)
  };

  // The executable picks the back end (Headless for --headless) before the
  // manager is first created; a manager already running keeps its own.
  static void SetBackend(engine::AudioBackendKind kind) { _backend = kind; }
  static engine::AudioBackendKind Backend() { return _backend; }

  bool DontDestroy() const override { return true; }
  void Serialize(engine::Archive& ar) override { ar("_defaultBgmVolume", _defaultBgmVolume); }

  void Awake() override;
  void Update() override;

  void Initialize();
  void LoadCommonSe();

  void PlayBgm(SoundDefine::BgmType bgmType, std::function<void()> finishCallback, bool isLoop, float volume);
  void StopBgm();
  float GetBgmTime() const;  // seconds into the track
  SoundDefine::BgmType CurrentBgm() const { return _currentBgm; }

  void PlaySe(SoundDefine::SeType seType);

  // For the summary, tests and tools.
  engine::AudioSystem* Audio() const { return _audio.get(); }
  const std::array<SeInfo, MAX_AUDIO_NUM>& SeInfos() const { return _seInfoArray; }
  float DefaultBgmVolume() const { return _defaultBgmVolume; }
  bool IsInitialize() const { return _isInitialize; }

 protected:
  void OnFinal() override;

 private:
  void ApplyBgmVolumeRule();
  void WatchBgmEnd();

  static inline engine::AudioBackendKind _backend = engine::AudioBackendKind::Auto;

  std::unique_ptr<engine::AudioSystem> _audio;
  std::array<SeInfo, MAX_AUDIO_NUM> _seInfoArray{};
  SoundDefine::BgmType _currentBgm = SoundDefine::BgmType::None;
  float _defaultBgmVolume = 0.1f;    // the music player's start-up volume, 0..1
  std::function<void()> _bgmFinish;  // the running wait for the end of the track
  bool _isInitialize = false;
};

}  // namespace pomra
