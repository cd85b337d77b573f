// A voice names one sound on a channel. Every way that sound can end leaves
// the handle stale, and a stale handle must never reach the next sound on
// the same channel.

#include <functional>

#include "tests/engine/audio/HeadlessFixture.h"

namespace {

using audio_test::HeadlessAudio;
using engine::AudioSystem;
using engine::ClipId;
using engine::VoiceId;

using Voices = HeadlessAudio;

// One way for a sound to end. After it runs, channel 0 must be either free or already playing the
// long clip at volume 0.8, because the checks that follow are the same for every row.
struct Ending {
  const char* name;
  // Ends the short clip's voice `old`; `next` is the long clip.
  std::function<void(AudioSystem& a, VoiceId old, ClipId shortClip, ClipId next)> end;
};

TEST_F(Voices, AnEndedVoiceIsRefusedAndLeavesTheNextSoundOnItsChannelAlone) {
  // Six frames, 0.2 s, outlast the 0.1 s clip in the first row. The restart row is the one that
  // starts the next sound itself.
  const Ending endings[] = {
      {"played out", [this](AudioSystem& a, VoiceId, ClipId, ClipId) { Advance(a, 0.2f); }},
      {"stopped by voice", [](AudioSystem& a, VoiceId v, ClipId, ClipId) { EXPECT_TRUE(a.StopVoice(v)); }},
      {"stopped by channel", [](AudioSystem& a, VoiceId, ClipId, ClipId) { a.Stop(0); }},
      {"all stopped", [](AudioSystem& a, VoiceId, ClipId, ClipId) { a.StopAll(); }},
      {"channel restarted", [](AudioSystem& a, VoiceId, ClipId, ClipId n) { a.PlayOnChannel(0, n, 0.8f); }},
      {"clip unloaded", [](AudioSystem& a, VoiceId, ClipId c, ClipId) { a.UnloadClip(c); }},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    AudioSystem audio(Def());
    const ClipId shortClip = audio.LoadClip(Clip("short.wav", 0.1));
    const ClipId longClip = audio.LoadClip(Clip("long.wav", 2.0));
    const VoiceId old = audio.PlayVoice(shortClip, 0.5f);
    ASSERT_TRUE(audio.IsVoicePlaying(old));
    ASSERT_EQ(audio.ChannelVoice(0), old);

    e.end(audio, old, shortClip, longClip);
    // If the ending left the channel free, the next sound is started here, and it must land on
    // channel 0 or the stale handle would not be put to the test.
    if (!audio.IsPlaying(0)) {
      ASSERT_EQ(audio.Play(longClip, 0.8f), 0) << "the next sound takes the channel";
    }
    // Sounds started with Play or PlayOnChannel get a voice too, so the new one can be compared
    // with the old.
    const VoiceId now = audio.ChannelVoice(0);
    ASSERT_NE(now, old);

    EXPECT_FALSE(audio.IsVoicePlaying(old));
    EXPECT_FALSE(audio.StopVoice(old));
    EXPECT_FALSE(audio.SetVoiceVolume(old, 0.1f));
    EXPECT_TRUE(audio.IsPlaying(0)) << "a stale stop leaves the new sound playing";
    // Still 0.8 and not 0.1, so the refused volume change did not get through to the new sound.
    EXPECT_FLOAT_EQ(audio.ChannelVolume(0), 0.8f);
    EXPECT_EQ(audio.VoiceCount(), 1u) << "ended voices give their slots back";
  }
}

TEST_F(Voices, AVoiceIsDroppedWhenEveryChannelIsBusyAndSteersOnlyItsOwnSound) {
  AudioSystem audio(Def());
  const ClipId clip = audio.LoadClip(Clip("long.wav", 2.0));
  VoiceId first;
  // Fills every channel. The first voice sits on channel 0, which the checks by number below rely
  // on.
  for (int i = 0; i < audio.ChannelCount(); ++i) {
    const VoiceId v = audio.PlayVoice(clip);
    ASSERT_TRUE(audio.IsVoicePlaying(v));
    if (i == 0) first = v;
  }
  // With no channel free, the new sound is refused with an empty handle; no playing sound gives up
  // its channel for it.
  EXPECT_EQ(audio.PlayVoice(clip), VoiceId{});
  EXPECT_FALSE(audio.IsVoicePlaying(VoiceId{}));

  EXPECT_TRUE(audio.SetVoiceVolume(first, 0.25f));
  // Channel 1 plays the same clip and keeps the default volume, so the change went to one sound
  // and not to the clip.
  EXPECT_FLOAT_EQ(audio.ChannelVolume(0), 0.25f);
  EXPECT_FLOAT_EQ(audio.ChannelVolume(1), 1.0f);
  EXPECT_TRUE(audio.StopVoice(first));
  EXPECT_FALSE(audio.IsPlaying(0));
  EXPECT_TRUE(audio.IsPlaying(1));
}

}  // namespace
