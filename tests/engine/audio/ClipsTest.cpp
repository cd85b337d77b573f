/*
 * Checks how clip ids behave through a failed load, a repeated load, an unload and a reload, and
 * how names without an extension are turned into paths. Each test writes its sound files into the
 * fixture's temporary folder and builds its own headless system, so slots and channels start
 * fresh.
 */
#include "tests/engine/audio/HeadlessFixture.h"

namespace {

using audio_test::HeadlessAudio;
using engine::AudioSystem;
using engine::ClipId;

using Clips = HeadlessAudio;

TEST_F(Clips, MissingOrBrokenFilesGiveAnInvalidIdAndANamedError) {
  AudioSystem audio(Def());
  const ClipId missing = audio.LoadClip(dir_.Path() + "/nothing_here.wav");
  EXPECT_FALSE(audio.IsValid(missing));
  EXPECT_NE(audio.LastError().find("nothing_here.wav"), std::string::npos) << audio.LastError();

  // The sixteen bytes have RIFF and WAVE in the right places but end inside the first chunk
  // header, so this load fails in parsing rather than in opening the file.
  const ClipId broken = audio.LoadClip(dir_.Write("broken.wav", "RIFF1234WAVEjunk"));
  EXPECT_FALSE(audio.IsValid(broken));
  EXPECT_NE(audio.LastError().find("broken.wav"), std::string::npos) << audio.LastError();
  // An invalid id is harmless to pass on: it gets no channel, shown by -1, and has no length.
  EXPECT_EQ(audio.Play(broken), -1);
  EXPECT_EQ(audio.ClipLength(broken), 0.0f);
}

TEST_F(Clips, SamePathLoadsOnce) {
  AudioSystem audio(Def());
  const std::string path = Clip("a.wav", 0.5);
  EXPECT_EQ(audio.LoadClip(path), audio.LoadClip(path));
}

TEST_F(Clips, UnloadStopsItsChannelsAndRetiresTheId) {
  AudioSystem audio(Def());
  const std::string path = Clip("a.wav", 0.5);
  const ClipId first = audio.LoadClip(path);
  const int ch = audio.Play(first);
  audio.UnloadClip(first);
  EXPECT_FALSE(audio.IsValid(first));
  EXPECT_FALSE(audio.IsPlaying(ch));
  EXPECT_EQ(audio.ChannelClip(ch), ClipId{});

  // Unloading also ends the sharing of a path seen in SamePathLoadsOnce, so this load has to
  // produce a new id.
  const ClipId second = audio.LoadClip(path);
  EXPECT_TRUE(audio.IsValid(second));
  EXPECT_EQ(second.index, first.index) << "the slot is reused";
  EXPECT_NE(second, first) << "but under a new generation";
  EXPECT_EQ(audio.Play(first), -1) << "a stale id plays nothing";
  audio.UnloadClip(first);  // a stale unload must not free the new clip
  EXPECT_TRUE(audio.IsValid(second));
}

TEST_F(Clips, ResourceNamesResolveUnderSearchRootsWithoutExtension) {
  Clip("Sound/se/ui_button_1.wav", 0.1);
  dir_.Write("Sound/bgm/theme.ogg", "not really ogg");
  Clip("override/Sound/se/hero_heal.wav", 0.3);
  // Same name, different lengths: 0.3 s or 0.9 s tells which root the file came from.
  Clip("Sound/se/hero_heal.wav", 0.9);
  auto def = Def();
  def.searchRoots = {dir_.Path() + "/override", dir_.Path()};
  AudioSystem audio(def);

  EXPECT_TRUE(audio.IsValid(audio.LoadClip("Sound/se/ui_button_1")));
  EXPECT_NEAR(audio.ClipLength(audio.LoadClip("Sound/se/hero_heal")), 0.3f, 1e-4f) << "earlier roots win";
  EXPECT_NE(audio.ResolvePath("Sound/bgm/theme").find("theme.ogg"), std::string::npos);
  EXPECT_TRUE(audio.ResolvePath("Sound/se/absent").empty());
}

}  // namespace
