// Lifetime, device choice, clip slots and path lookup of the audio service.

#include "engine/audio/AudioSystem.h"

#include <string>

#include "engine/core/Log.h"

#include <cmath>
#include <filesystem>

#include "engine/audio/AudioDevice.h"

namespace engine {

namespace {
// Sets up the audio service, owns its clip slots and turns asset paths into files. The constructor
// settles on a device first, because the channel table and the voice slots are sized from what
// that device offers. Clips live in generation-checked slots, with clipsByPath_ mapping each
// resolved path to its id, and LoadClip and UnloadClip change both together. Failures go through
// Report, which logs them and keeps the text for LastError.
constexpr int kMaxChannels = 256;
}

AudioSystem::AudioSystem(const AudioSystemDef& def) : def_(def) {
  // Corrected in def_ before any device is created, since both factories read the channel count
  // from it.
  if (def_.channelCount < 1 || def_.channelCount > kMaxChannels) {
    Report("audio: channelCount " + std::to_string(def_.channelCount) + " is outside 1.." +
           std::to_string(kMaxChannels) + ", using 60");
    def_.channelCount = 60;
  }
  if (def_.backend != AudioBackendKind::Headless) {
    std::string error;
    device_ = CreateMixerAudioDevice(def_, error);
    if (!device_) Report(error + "; falling back to the silent headless device");
  }
  // Reached for an explicit Headless request and after a failed mixer open, so device_ is set from
  // here on.
  if (!device_) device_ = CreateHeadlessAudioDevice(def_);
  if (device_->ChannelCount() < def_.channelCount)
    Report("audio: the device gave " + std::to_string(device_->ChannelCount()) + " of " +
           std::to_string(def_.channelCount) + " channels");
  channels_.resize(static_cast<size_t>(device_->ChannelCount()));
  // A channel holds at most one voice, so this many slots serve every sound to come.
  voices_.Reserve(channels_.size());
  Log::Debug(std::string("audio: ") + (IsHeadless() ? "headless" : "mixer") + " device, " +
            std::to_string(channels_.size()) + " effect channels");
}

AudioSystem::~AudioSystem() {
  // Channels and music stop before the clips are freed; device_ must outlive all three steps,
  // which the destructor body ensures.
  StopAll();
  UnloadMusic();
  clips_.ForEach([this](ClipSlot& slot) { device_->FreeClip(slot.deviceHandle); });
}

AudioBackendKind AudioSystem::Backend() const { return device_->Kind(); }

void AudioSystem::Update(float dt) {
  // A NaN or negative step would corrupt the play times a device adds up.
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  device_->Update(dt);
  // Runs after the device has advanced, so sounds that ended in this step lose their voices in the
  // same frame.
  EndFinishedVoices();
}

void AudioSystem::Report(std::string message) const {
  Log::Warning(message);
  lastError_ = std::move(message);
}

std::string AudioSystem::ResolvePath(const std::string& path) const {
  namespace fs = std::filesystem;
  std::vector<fs::path> bases;
  const fs::path given(path);
  if (def_.searchRoots.empty() || given.is_absolute()) {
    bases.push_back(given);
  } else {
    for (const auto& root : def_.searchRoots) bases.push_back(fs::path(root) / given);
  }
  std::error_code ec;
  // Each root is tried in full before the next one: for "hit", a/hit.ogg wins over b/hit.wav when
  // a is listed first.
  for (const auto& base : bases) {
    if (fs::is_regular_file(base, ec)) return base.string();
    // Any extension rules out the suffixes, so "step.1" is looked up only under that exact name.
    if (base.has_extension()) continue;
    for (const char* ext : {".wav", ".ogg"}) {
      fs::path withExt = base;
      withExt += ext;
      if (fs::is_regular_file(withExt, ec)) return withExt.string();
    }
  }
  return {};
}

ClipId AudioSystem::LoadClip(const std::string& path) {
  const std::string resolved = ResolvePath(path);
  if (resolved.empty()) {
    Report("audio: clip '" + path + "' not found");
    return {};
  }
  // Keyed by the resolved path, so "hit" and "hit.wav" share one slot when they lead to the same
  // string.
  if (auto it = clipsByPath_.find(resolved); it != clipsByPath_.end()) return it->second;

  double length = 0;
  std::string error;
  const int handle = device_->LoadClip(resolved, length, error);
  if (handle < 0) {
    Report("audio: cannot load clip " + error);
    return {};
  }
  ClipSlot slot;
  slot.deviceHandle = handle;
  slot.length = length;
  slot.path = resolved;
  auto [index, generation] = clips_.Add(std::move(slot));
  const ClipId id{index, generation};
  clipsByPath_[resolved] = id;
  return id;
}

const AudioSystem::ClipSlot* AudioSystem::Slot(ClipId clip) const { return clips_.Get(clip.index, clip.generation); }

bool AudioSystem::IsValid(ClipId clip) const { return Slot(clip) != nullptr; }

float AudioSystem::ClipLength(ClipId clip) const {
  const ClipSlot* slot = Slot(clip);
  return slot ? static_cast<float>(slot->length) : 0.0f;
}

void AudioSystem::UnloadClip(ClipId clip) {
  if (!Slot(clip)) return;
  ClipSlot& slot = *clips_.At(clip.index);
  for (size_t ch = 0; ch < channels_.size(); ++ch) {
    // Also matches channels whose clip has already finished, as they keep its id until now.
    if (!(channels_[ch].clip == clip)) continue;
    channels_[ch].clip = {};
    EndVoice(static_cast<int>(ch));
  }
  // slot refers into clips_, so its handle and path are used before Remove gives up the entry.
  device_->FreeClip(slot.deviceHandle);
  clipsByPath_.erase(slot.path);
  clips_.Remove(clip.index);
}

}  // namespace engine
