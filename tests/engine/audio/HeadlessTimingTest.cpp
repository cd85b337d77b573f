// The headless device has no clock of its own: effects and music play for
// their file's length in the time handed to Update.

#include <cmath>
#include <limits>

#include "tests/engine/audio/HeadlessFixture.h"

namespace {

using audio_test::HeadlessAudio;
using audio_test::kFrame;
using engine::AudioSystem;

using HeadlessEffects = HeadlessAudio;

TEST_F(HeadlessEffects, ClipPlaysForItsLengthInUpdateTime) {
  AudioSystem audio(Def());
  ASSERT_TRUE(audio.IsHeadless());
  const auto clip = audio.LoadClip(Clip("half.wav", 0.5));
  ASSERT_TRUE(audio.IsValid(clip)) << audio.LastError();
  EXPECT_NEAR(audio.ClipLength(clip), 0.5f, 1e-4f);

  const int ch = audio.Play(clip);
  ASSERT_GE(ch, 0);
  EXPECT_TRUE(audio.IsPlaying(ch));
  // Advance turns 0.4 s into 12 frames. The 6 frames below bring the total to 18, or 0.6 s, which
  // is past the 0.5 s end.
  Advance(audio, 0.4f);
  EXPECT_TRUE(audio.IsPlaying(ch));
  Advance(audio, 0.2f);
  EXPECT_FALSE(audio.IsPlaying(ch));
  EXPECT_EQ(audio.ChannelClip(ch), clip) << "a finished channel keeps its clip";
}

TEST_F(HeadlessEffects, ReplayOnTheSameChannelRestartsTheClip) {
  AudioSystem audio(Def());
  const auto clip = audio.LoadClip(Clip("half.wav", 0.5));
  ASSERT_TRUE(audio.PlayOnChannel(3, clip));
  Advance(audio, 0.4f);
  ASSERT_TRUE(audio.PlayOnChannel(3, clip));
  // Without a restart the clip would have had 0.8 s by now and be over. Restarted, it has had 0.4
  // s of its 0.5 s.
  Advance(audio, 0.4f);
  EXPECT_TRUE(audio.IsPlaying(3));
  audio.Stop(3);
  EXPECT_FALSE(audio.IsPlaying(3));
}

TEST_F(HeadlessEffects, NegativeAndNonFiniteFrameTimesDoNotAdvance) {
  AudioSystem audio(Def());
  const auto clip = audio.LoadClip(Clip("half.wav", 0.5));
  const int ch = audio.Play(clip);
  // Infinity added to the play time would end the clip at once, and NaN would spoil every later
  // comparison with its length, so neither may reach the position.
  for (float dt : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    audio.Update(dt);
  EXPECT_TRUE(audio.IsPlaying(ch));
}

using HeadlessMusic = HeadlessAudio;

TEST_F(HeadlessMusic, PositionAdvancesAndWrapsWhenLooping) {
  AudioSystem audio(Def());
  ASSERT_TRUE(audio.PlayMusic(Clip("loop.wav", 1.0), true, 0.5f)) << audio.LastError();
  EXPECT_NEAR(audio.MusicLength(), 1.0f, 1e-4f);
  EXPECT_TRUE(audio.IsMusicPlaying());
  EXPECT_TRUE(audio.MusicLoops());
  Advance(audio, 0.5f);
  EXPECT_NEAR(audio.MusicPosition(), 0.5f, 0.01f);
  // 15 frames and then 24 make 1.3 s, so a one-second loop stands at 0.3 s in its second round.
  Advance(audio, 0.8f);
  EXPECT_NEAR(audio.MusicPosition(), 0.3f, 0.01f);
  EXPECT_TRUE(audio.IsMusicPlaying());
}

TEST_F(HeadlessMusic, OneShotStopsAtItsEnd) {
  AudioSystem audio(Def());
  ASSERT_TRUE(audio.PlayMusic(Clip("jingle.wav", 1.0), false, 1.0f));
  // 36 frames run 0.2 s past the end. The position must stay at the length, 1.0, and not go on to
  // 1.2 or wrap to 0.2.
  Advance(audio, 1.2f);
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_TRUE(audio.HasMusic());
  EXPECT_NEAR(audio.MusicPosition(), 1.0f, 1e-4f);
  // This overload takes no path: it plays the track that is already loaded, from the beginning.
  ASSERT_TRUE(audio.PlayMusic(false, 1.0f)) << "the track stays loaded and plays again";
  EXPECT_TRUE(audio.IsMusicPlaying());
  EXPECT_NEAR(audio.MusicPosition(), 0.0f, 1e-6f);
}

TEST_F(HeadlessMusic, PauseFreezesAndStopRewinds) {
  AudioSystem audio(Def());
  ASSERT_TRUE(audio.PlayMusic(Clip("loop.wav", 2.0), true, 1.0f));
  Advance(audio, 0.5f);
  audio.PauseMusic();
  EXPECT_TRUE(audio.IsMusicPaused());
  EXPECT_FALSE(audio.IsMusicPlaying());
  // These 30 paused frames must add nothing. After the resume the position is 0.5 + 0.5 = 1.0 s,
  // where counting the pause would give 2.0 s and wrap to the start.
  Advance(audio, 1.0f);
  EXPECT_NEAR(audio.MusicPosition(), 0.5f, 0.01f);
  audio.ResumeMusic();
  Advance(audio, 0.5f);
  EXPECT_NEAR(audio.MusicPosition(), 1.0f, 0.01f);
  // Stop also ends the paused state and returns to zero, while a pause keeps the position.
  audio.StopMusic();
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_FALSE(audio.IsMusicPaused());
  EXPECT_NEAR(audio.MusicPosition(), 0.0f, 1e-6f);
}

TEST_F(HeadlessMusic, AMissingTrackLeavesThePlayerEmpty) {
  AudioSystem audio(Def());
  ASSERT_TRUE(audio.PlayMusic(Clip("loop.wav", 2.0), true, 1.0f));
  // The failed load also drops the track that was playing. That is why the call without a path
  // further down has nothing to play and fails, and why the length reads zero.
  EXPECT_FALSE(audio.PlayMusic(dir_.Path() + "/missing", true, 1.0f));
  EXPECT_NE(audio.LastError().find("missing"), std::string::npos) << audio.LastError();
  EXPECT_FALSE(audio.HasMusic());
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_FALSE(audio.PlayMusic(true, 1.0f));
  EXPECT_EQ(audio.MusicLength(), 0.0f);
}

}  // namespace
