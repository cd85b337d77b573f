/*
 * Plays effects and music through the AudioManager singleton and checks the outcome on the
 * engine's AudioSystem: which channels sound, at what volume, and where the music stands. Channels
 * come in two parts, the upper ones reserved for one common effect each and the lower ones shared
 * by scene effects. The fixture's helpers turn an effect kind into its reserved channel and list
 * the channels now sounding. Time passes only when a test runs frames or seconds, so plays made
 * back to back overlap.
 */
#include "game/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "game/data/SaveDataManager.h"
#include "tests/game/GameUiFixture.h"

namespace pomra {
namespace {

using BgmType = SoundDefine::BgmType;
using SeType = SoundDefine::SeType;

class AudioManagerTest : public testing::GameUiTest {
 protected:
  engine::AudioSystem& Audio() { return *AudioManager::Instance()->Audio(); }
  // Scans upwards, so the list comes out sorted and a test can compare it with an exact vector.
  std::vector<int> PlayingChannels() {
    std::vector<int> out;
    for (int i = 0; i < AudioManager::MAX_AUDIO_NUM; ++i)
      if (Audio().IsPlaying(i)) out.push_back(i);
    return out;
  }
  // Matches the address of the table row, not its contents. A scene effect owns no player, so it
  // gives -1, which is not a channel number to play on.
  int ReservedChannel(SeType type) {
    for (const auto& info : AudioManager::Instance()->SeInfos())
      if (info.seData == SoundDefine::GetSeData(type)) return info.channel;
    return -1;
  }
};

TEST_F(AudioManagerTest, CommonEffectsReservePlayersFromTheLastDown) {
  AudioManager* m = AudioManager::Instance();
  ASSERT_TRUE(m->IsInitialize());
  // Reservation starts at channel 59 and goes down one per common effect in table order. With 38
  // of them the last gets 59 - 37 = 22, which leaves 0 to 21 unreserved.
  EXPECT_EQ(ReservedChannel(SeType::Button1), 59);
  EXPECT_EQ(ReservedChannel(SeType::Button2), 58);
  EXPECT_EQ(ReservedChannel(SeType::WalkGround1), 57);
  EXPECT_EQ(ReservedChannel(SeType::EnemyLaser), 22);
  EXPECT_EQ(ReservedChannel(SeType::TitleStart), -1);
  EXPECT_EQ(ReservedChannel(SeType::SkillSelect), -1);
  for (int i = 0; i < 22; ++i) EXPECT_EQ(m->SeInfos()[static_cast<size_t>(i)].seData, nullptr) << i;
  EXPECT_TRUE(PlayingChannels().empty());
}

TEST_F(AudioManagerTest, ACommonEffectRestartsItsOwnPlayer) {
  AudioManager* m = AudioManager::Instance();
  m->PlaySe(SeType::EnemyDamage1);
  // One frame is far shorter than the effect, so the second play meets a player that is still
  // sounding. A single entry in the list shows that no other player was taken for it.
  engine::Application::Frame();
  m->PlaySe(SeType::EnemyDamage1);
  EXPECT_EQ(PlayingChannels(), std::vector<int>{ReservedChannel(SeType::EnemyDamage1)});
}

TEST_F(AudioManagerTest, SceneEffectsTakeTheFirstIdlePlayerEachTime) {
  AudioManager* m = AudioManager::Instance();
  m->PlaySe(SeType::SkillSelect);
  m->PlaySe(SeType::SkillSelect);
  m->PlaySe(SeType::TitleStart);
  EXPECT_EQ(PlayingChannels(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(m->SeInfos()[0].seData, nullptr);  // the reservation is not changed
  // Once its sound has ended, the first player is the idle one again.
  testing::GameUiTest::RunSeconds(testing::kEffectSeconds + 0.1);
  // By now the three earlier sounds have ended, so the search for an idle player starts over at 0
  // instead of going on at 3.
  m->PlaySe(SeType::TitleStart);
  EXPECT_EQ(PlayingChannels(), std::vector<int>{0});
}

TEST_F(AudioManagerTest, KindsWithoutEntryPlayNothing) {
  AudioManager* m = AudioManager::Instance();
  m->PlaySe(SeType::None);
  // 99 and the 42 below lie past the last effect (39) and the last track (14), so the tables have
  // no row for them and the calls must do nothing.
  m->PlaySe(static_cast<SeType>(99));
  m->PlayBgm(BgmType::None, nullptr, true, 0.1f);
  m->PlayBgm(static_cast<BgmType>(42), nullptr, true, 0.1f);
  EXPECT_TRUE(PlayingChannels().empty());
  EXPECT_FALSE(Audio().IsMusicPlaying());
  EXPECT_EQ(m->CurrentBgm(), BgmType::None);
}

TEST_F(AudioManagerTest, EffectsPlayAtTheirTableVolume) {
  struct Case {
    SeType type;
    float volume;
  };
  for (const Case& c : {Case{SeType::EnemyDamage5, 0.4f}, Case{SeType::BossEnemyAttack4, 0.6f},
                        Case{SeType::Button2, 0.1f}, Case{SeType::SkillSelect, 0.1f}}) {
    AudioManager::Instance()->PlaySe(c.type);
    // SkillSelect is a scene effect without a reservation. The three cases before it sit on
    // channels 22 and up, so channel 0 is the first idle one.
    const int channel = c.type == SeType::SkillSelect ? 0 : ReservedChannel(c.type);
    EXPECT_FLOAT_EQ(Audio().ChannelVolume(channel), c.volume) << static_cast<int>(c.type);
  }
}

TEST_F(AudioManagerTest, WithAllSixtyPlayersBusyAnEffectIsDropped) {
  AudioManager* m = AudioManager::Instance();
  // The common effects fill channels 22 to 59 and the 22 scene plays below fill 0 to 21, 60 in
  // all. No frame runs in between, so none of them ends early.
  for (const auto& [type, data] : SoundDefine::SE_DATA_DIC())
    if (data.Group == SoundDefine::SeGroup::Common) m->PlaySe(type);
  for (int i = 0; i < 22; ++i) m->PlaySe(SeType::SkillSelect);
  ASSERT_EQ(PlayingChannels().size(), 60u);
  // The count alone would stay at 60 if a sounding effect were replaced, so the clip on the first
  // channel is compared too.
  const engine::ClipId before = Audio().ChannelClip(0);
  m->PlaySe(SeType::TitleStart);
  EXPECT_EQ(Audio().ChannelClip(0), before);
  EXPECT_EQ(PlayingChannels().size(), 60u);
}

TEST_F(AudioManagerTest, TheSameTrackAgainChangesNothing) {
  AudioManager* m = AudioManager::Instance();
  m->PlayBgm(BgmType::Home, nullptr, true, 0.1f);
  EXPECT_TRUE(Audio().IsMusicPlaying());
  EXPECT_TRUE(Audio().MusicLoops());
  EXPECT_EQ(m->CurrentBgm(), BgmType::Home);
  testing::GameUiTest::RunSeconds(0.5);
  const float position = Audio().MusicPosition();
  // Loop flag and volume differ from the first call on purpose: if the repeat were applied, the
  // checks below would see 0.7 or a track that no longer loops, and a restart would reset the
  // position.
  m->PlayBgm(BgmType::Home, nullptr, false, 0.7f);
  EXPECT_FLOAT_EQ(Audio().MusicVolume(), 0.1f);
  EXPECT_TRUE(Audio().MusicLoops());
  EXPECT_FLOAT_EQ(Audio().MusicPosition(), position);
}

TEST_F(AudioManagerTest, StopKeepsTheCurrentKindSoTheSameKindStaysStopped) {
  AudioManager* m = AudioManager::Instance();
  m->PlayBgm(BgmType::Title, nullptr, true, 0.1f);
  m->StopBgm();
  // The kind is still Title after the stop, so this request counts as a repeat and is ignored.
  // Only a change of kind brings music back.
  m->PlayBgm(BgmType::Title, nullptr, true, 0.1f);
  EXPECT_FALSE(Audio().IsMusicPlaying());
  m->PlayBgm(BgmType::Home, nullptr, true, 0.1f);
  EXPECT_TRUE(Audio().IsMusicPlaying());
}

TEST_F(AudioManagerTest, MusicSettingOffSilencesAndOnRestoresTheStartUpVolume) {
  AudioManager* m = AudioManager::Instance();
  const float startUp = m->DefaultBgmVolume();
  EXPECT_FLOAT_EQ(startUp, 0.1f);  // the manager's template

  SaveDataManager::Data().User.Bgm = false;
  // 0.5 differs from the start-up 0.1, so the later check can tell which of the two volumes comes
  // back.
  m->PlayBgm(BgmType::Home, nullptr, true, 0.5f);
  EXPECT_TRUE(Audio().IsMusicPlaying());
  EXPECT_FLOAT_EQ(Audio().MusicVolume(), 0.0f);  // starts silent

  SaveDataManager::Data().User.Bgm = true;
  // The setting is picked up while a frame runs, not at the moment it is written.
  engine::Application::Frame();
  EXPECT_FLOAT_EQ(Audio().MusicVolume(), startUp);  // not the 0.5 of the play

  SaveDataManager::Data().User.Bgm = false;
  engine::Application::Frame();
  EXPECT_FLOAT_EQ(Audio().MusicVolume(), 0.0f);
}

TEST_F(AudioManagerTest, EffectsIgnoreTheMusicSetting) {
  SaveDataManager::Data().User.Bgm = false;
  AudioManager::Instance()->PlaySe(SeType::Button1);
  EXPECT_TRUE(Audio().IsPlaying(ReservedChannel(SeType::Button1)));
}

TEST_F(AudioManagerTest, FinishCallbackRunsOnceWhenAOneShotTrackEnds) {
  AudioManager* m = AudioManager::Instance();
  int finished = 0;
  m->PlayBgm(
      BgmType::GameOver, [&finished] { ++finished; }, false, 1.0f);
  // Stops 0.3 s short of the track's end. The next 0.6 s cross it, and the last second shows that
  // the callback does not run again.
  testing::GameUiTest::RunSeconds(testing::kMusicSeconds - 0.3);
  EXPECT_EQ(finished, 0);
  testing::GameUiTest::RunSeconds(0.6);
  EXPECT_EQ(finished, 1);
  testing::GameUiTest::RunSeconds(1.0);
  EXPECT_EQ(finished, 1);
}

class AudioManagerWithoutFilesTest : public AudioManagerTest {
 protected:
  bool WithSounds() const override { return false; }
};

TEST_F(AudioManagerWithoutFilesTest, MissingClipsPlayNothing) {
  AudioManager* m = AudioManager::Instance();
  ASSERT_TRUE(m->IsInitialize());
  m->PlaySe(SeType::Button1);
  m->PlaySe(SeType::SkillSelect);
  m->PlayBgm(BgmType::Home, nullptr, true, 0.1f);
  EXPECT_TRUE(PlayingChannels().empty());
  EXPECT_FALSE(Audio().IsMusicPlaying());
}

}  // namespace
}  // namespace pomra
