// The real back end on SDL's dummy driver: no sound comes out, but the mixer
// runs. Skips where SDL_mixer cannot open even that.

#include <cstdlib>

#include "tests/engine/audio/HeadlessFixture.h"

namespace {

using audio_test::HeadlessAudio;
using engine::AudioBackendKind;
using engine::AudioSystem;

using MixerDevice = HeadlessAudio;

TEST_F(MixerDevice, PlaysClipsAndMusicOnTheDummyDriver) {
  // The variable must be set before the system is built, because SDL reads it when the audio
  // device is opened.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::AudioSystemDef def;
  def.backend = AudioBackendKind::Mixer;
  AudioSystem audio(def);
  // Backend reports what was really opened, which may differ from what the def asked for.
  if (audio.Backend() != AudioBackendKind::Mixer) GTEST_SKIP() << "no mixer: " << audio.LastError();

  EXPECT_EQ(audio.ChannelCount(), 60);
  const auto clip = audio.LoadClip(Clip("long.wav", 2.0));
  ASSERT_TRUE(audio.IsValid(clip)) << audio.LastError();
  EXPECT_NEAR(audio.ClipLength(clip), 2.0f, 0.01f);
  const int ch = audio.Play(clip, 0.5f);
  // With nothing else playing, the first sound takes channel 0.
  ASSERT_EQ(ch, 0);
  EXPECT_TRUE(audio.IsPlaying(ch));
  EXPECT_FLOAT_EQ(audio.ChannelVolume(ch), 0.5f);
  audio.Stop(ch);
  EXPECT_FALSE(audio.IsPlaying(ch));

  ASSERT_TRUE(audio.PlayMusic(Clip("music.wav", 3.0), true, 0.3f)) << audio.LastError();
  EXPECT_NEAR(audio.MusicLength(), 3.0f, 0.01f);
  EXPECT_TRUE(audio.IsMusicPlaying());
  audio.PauseMusic();
  EXPECT_TRUE(audio.IsMusicPaused());
  audio.ResumeMusic();
  audio.Update(1.0f / 30.0f);
  EXPECT_TRUE(audio.IsMusicPlaying());
  audio.StopMusic();
  EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST_F(MixerDevice, AutoFallsBackToHeadlessWhenNoDeviceOpens) {
  // SDL knows no driver of this name, so the device cannot open. The default def lets the system
  // go on headless; LastError still holds the reason, and the channel count is the same 60 as with
  // the mixer.
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  AudioSystem audio;
  EXPECT_TRUE(audio.IsHeadless());
  EXPECT_FALSE(audio.LastError().empty());
  EXPECT_EQ(audio.ChannelCount(), 60);
}

}  // namespace
