/*
 * Plays music and effects through one engine AudioSystem, made in Initialize and dropped in
 * OnFinal. Update advances it, then brings the music volume in line with the user's setting and
 * looks for the end of the track. Effects go through _seInfoArray: a common one has the channel
 * LoadCommonSe reserved for it, another borrows an idle channel.
 */
#include "game/audio/AudioManager.h"

#include <cmath>

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "game/data/SaveDataManager.h"

namespace pomra {

namespace {
bool MusicSettingOn() { return SaveDataManager::Data().User.Bgm; }
}  // namespace

void AudioManager::Awake() {
  MonoSingleton<AudioManager>::Awake();
  // A duplicate must not open a second audio system.
  if (IsDuplicate()) return;
  Initialize();
}

void AudioManager::Initialize() {
  if (_isInitialize) return;
  engine::AudioSystemDef def;
  def.backend = _backend;
  def.channelCount = MAX_AUDIO_NUM;
  def.searchRoots = engine::Resources::Roots();
  _audio = std::make_unique<engine::AudioSystem>(def);
  for (int i = 0; i < MAX_AUDIO_NUM; ++i) _seInfoArray[static_cast<size_t>(i)] = SeInfo{i, nullptr};
  _audio->SetMusicVolume(_defaultBgmVolume);
  // Read back, so that unmuting later restores the volume the audio system really reports.
  _defaultBgmVolume = _audio->MusicVolume();
  LoadCommonSe();
  _isInitialize = true;
}

void AudioManager::LoadCommonSe() {
  // Reserves downwards from channel 59. The table has 38 common effects, so Button1 gets 59, the
  // last one gets 22, and 0 to 21 stay unreserved.
  int next = MAX_AUDIO_NUM - 1;
  for (const auto& [type, data] : SoundDefine::SE_DATA_DIC()) {
    if (data.Group != SoundDefine::SeGroup::Common) continue;
    if (next < 0) break;
    SeInfo& info = _seInfoArray[static_cast<size_t>(next--)];
    info.seData = &data;
    // A missing file leaves the player reserved but silent; the audio
    // service logs which file it was.
    info.clip = _audio->LoadClip(std::string(SoundDefine::SE_ROOT) + data.SeName);
  }
}

void AudioManager::OnFinal() {
  _bgmFinish = nullptr;
  _audio.reset();
  _isInitialize = false;
}

void AudioManager::Update() {
  if (!_isInitialize || !_audio) return;
  // Real frame time: the sound goes on under a game time scale.
  _audio->Update(engine::Time::unscaledDeltaTime());
  ApplyBgmVolumeRule();
  WatchBgmEnd();
}

// Acts only when volume and setting disagree: above zero with music off, or zero with music on.
// Any other volume stays as it is.
void AudioManager::ApplyBgmVolumeRule() {
  const bool on = MusicSettingOn();
  const float volume = _audio->MusicVolume();
  if (volume > 0.0f && !on) {
    _audio->SetMusicVolume(0.0f);
  } else if (std::fabs(volume) < 1e-6f && on) {
    _audio->SetMusicVolume(_defaultBgmVolume);
  }
}

void AudioManager::WatchBgmEnd() {
  if (!_bgmFinish) return;
  // A one-shot that ran out stays at its length, stopped: that is its end too.
  const bool ended =
      !_audio->HasMusic() || _audio->MusicPosition() > _audio->MusicLength() ||
      (!_audio->IsMusicPlaying() && !_audio->IsMusicPaused() && _audio->MusicPosition() >= _audio->MusicLength());
  if (!ended) return;
  // Moved out before the call, so the callback can start the next track with a callback of its own
  // and not have it wiped afterwards.
  auto finish = std::move(_bgmFinish);
  _bgmFinish = nullptr;
  finish();
}

void AudioManager::PlayBgm(SoundDefine::BgmType bgmType, std::function<void()> finishCallback, bool isLoop,
                           float volume) {
  if (!_audio) return;
  const SoundDefine::BgmData* data = SoundDefine::GetBgmData(bgmType);
  if (!data || bgmType == _currentBgm) return;
  if (_audio->LoadMusic(std::string(SoundDefine::BGM_ROOT) + data->BgmName)) _audio->PlayMusic(isLoop, volume);
  if (finishCallback) _bgmFinish = std::move(finishCallback);
  // Applied here as well as in Update, so a track started with music off does not sound until the
  // next frame.
  ApplyBgmVolumeRule();
  _currentBgm = bgmType;
}

void AudioManager::StopBgm() {
  if (_audio) _audio->StopMusic();
}

float AudioManager::GetBgmTime() const { return _audio ? _audio->MusicPosition() : 0.0f; }

void AudioManager::PlaySe(SoundDefine::SeType seType) {
  if (!_audio) return;
  const SoundDefine::SeData* data = SoundDefine::GetSeData(seType);
  if (!data) return;
  SeInfo* candidate = nullptr;
  for (SeInfo& info : _seInfoArray) {
    // Compares addresses, which works because both pointers lead into the same static table. A
    // reserved effect whose file is missing stays silent here and borrows no other channel.
    if (info.seData == data) {
      // Its own clip, even if a scene effect borrowed the idle player meanwhile.
      if (_audio->IsValid(info.clip)) _audio->PlayOnChannel(info.channel, info.clip, data->Volume);
      return;
    }
    // Keeps the first idle channel but goes on searching, since the effect's own reserved row may
    // come later. Idle reserved channels can be borrowed too.
    if (!candidate && (!_audio->IsValid(_audio->ChannelClip(info.channel)) || !_audio->IsPlaying(info.channel)))
      candidate = &info;
  }
  if (!candidate) return;  // all 60 busy: the effect is dropped
  engine::ClipId clip = _audio->LoadClip(std::string(SoundDefine::SE_ROOT) + data->SeName);
  if (_audio->IsValid(clip)) _audio->PlayOnChannel(candidate->channel, clip, data->Volume);
}

}  // namespace pomra
