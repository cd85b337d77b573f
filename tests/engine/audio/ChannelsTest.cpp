/*
 * Checks how the audio system hands out its numbered channels and limits volumes. A clip is loaded
 * to an id, then played on the lowest free channel or on one the caller names, and the channel
 * becomes free again when it is stopped or its clip ends. A refused play returns -1 or false and
 * leaves the reason in LastError. Each test builds its own AudioSystem, so channels and volumes do
 * not carry over.
 */
#include <cmath>
#include <limits>

#include "tests/engine/audio/HeadlessFixture.h"

namespace {

using audio_test::HeadlessAudio;
using engine::AudioSystem;

using Channels = HeadlessAudio;

TEST_F(Channels, SixtyChannelsFillInOrderAndTheSixtyFirstIsRefused) {
  AudioSystem audio(Def());
  ASSERT_EQ(audio.ChannelCount(), 60);
  // Two seconds long, so that no channel frees itself while the pool is being filled.
  const auto clip = audio.LoadClip(Clip("long.wav", 2.0));
  for (int i = 0; i < 60; ++i) ASSERT_EQ(audio.Play(clip, 0.5f), i);
  EXPECT_EQ(audio.FindFreeChannel(), -1);
  EXPECT_EQ(audio.Play(clip), -1);
  EXPECT_NE(audio.LastError().find("busy"), std::string::npos) << audio.LastError();

  // A channel in the middle shows that the search finds any gap, not just the end of the pool.
  audio.Stop(17);
  EXPECT_EQ(audio.Play(clip), 17) << "the freed channel is reused";
}

TEST_F(Channels, AFinishedClipFreesItsChannel) {
  AudioSystem audio(Def());
  const auto longClip = audio.LoadClip(Clip("long.wav", 2.0));
  const auto shortClip = audio.LoadClip(Clip("short.wav", 0.1));
  // The long clips take channels 0 to 58 and leave exactly one for the short clip.
  for (int i = 0; i < 59; ++i) audio.Play(longClip);
  ASSERT_EQ(audio.Play(shortClip), 59);
  // 0.2 s outlasts the 0.1 s clip but not the two-second ones, so only channel 59 can be free.
  Advance(audio, 0.2f);
  EXPECT_EQ(audio.FindFreeChannel(), 59);
}

TEST_F(Channels, OutOfRangeChannelsAreReportedNotFatal) {
  AudioSystem audio(Def());
  const auto clip = audio.LoadClip(Clip("a.wav", 0.5));
  // Just below the range, the first index past its end, and one far outside.
  for (int ch : {-1, 60, 1000}) {
    EXPECT_FALSE(audio.PlayOnChannel(ch, clip));
    EXPECT_NE(audio.LastError().find("channel " + std::to_string(ch)), std::string::npos) << audio.LastError();
    EXPECT_FALSE(audio.IsPlaying(ch));
    // Stop and SetChannelVolume have nothing to return, so here they only have to get through
    // without a crash. The reads below must give neutral values.
    audio.Stop(ch);
    audio.SetChannelVolume(ch, 1.0f);
    EXPECT_EQ(audio.ChannelVolume(ch), 0.0f);
    EXPECT_EQ(audio.ChannelClip(ch), engine::ClipId{});
  }
}

TEST_F(Channels, ChannelCountComesFromTheDefinition) {
  auto def = Def();
  def.channelCount = 4;
  AudioSystem audio(def);
  EXPECT_EQ(audio.ChannelCount(), 4);
  def.channelCount = 0;  // nonsense falls back to the default
  AudioSystem fallback(def);
  EXPECT_EQ(fallback.ChannelCount(), 60);
}

TEST_F(Channels, VolumesAreClampedToZeroToOne) {
  struct Case {
    float given;
    float stored;
  };
  // NaN needs care of its own: comparisons with it are false, so an ordinary clamp would let it
  // through. It has to be stored as 0, which is silence.
  const Case cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f},
                        {1.0f, 1.0f},  {3.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  AudioSystem audio(Def());
  const auto clip = audio.LoadClip(Clip("a.wav", 0.5));
  audio.LoadMusic(Clip("m.wav", 1.0));
  for (const auto& c : cases) {
    ASSERT_TRUE(audio.PlayOnChannel(0, clip, c.given));
    EXPECT_EQ(audio.ChannelVolume(0), c.stored) << "per-play " << c.given;
    // Channel 1 never plays anything in this test, so this also shows that an idle channel keeps
    // the volume it is given.
    audio.SetChannelVolume(1, c.given);
    EXPECT_EQ(audio.ChannelVolume(1), c.stored) << "channel " << c.given;
    audio.SetMusicVolume(c.given);
    EXPECT_EQ(audio.MusicVolume(), c.stored) << "music " << c.given;
    audio.PlayMusic(true, c.given);
    EXPECT_EQ(audio.MusicVolume(), c.stored) << "music play " << c.given;
  }
}

}  // namespace
