// The audio manager on the real catalogue, headless (null audio backend).
#include <gtest/gtest.h>

#include "data/MusicData.hpp"
#include "engine/core/World.hpp"
#include "framework/music/MusicMgr.hpp"
#include "manager/GameDataMgr.hpp"
#include "support/HeadlessApp.hpp"

namespace {

// Plays music and sounds through MusicMgr in a started headless app and checks the sources it
// leaves, the settings they follow and the messages it logs. Requests go in through MusicMgr,
// while volumes and on/off switches go through GameDataMgr, the other half of the path under test.
// After a request the tests step frames before they look at the sources. MusicMgr is fetched after
// Start and two frames, so each test begins with a running app.
struct Audio : HeadlessApp {
  MusicMgr* music;
  Audio() {
    Start();
    Frames(2);
    music = MusicMgr::Instance();
  }
  // Counts the entries whose reference still resolves, so a slot whose source is gone adds
  // nothing. An empty list is therefore a separate check from a count of 0.
  size_t liveSounds() const {
    size_t n = 0;
    for (auto& r : music->soundList) n += r.get() != nullptr;
    return n;
  }
};

}  // namespace

TEST(MusicMgrTest, BackgroundMusicLoopsAtTheSavedVolumeAndSurvivesSceneLoads) {
  Audio a;
  a.music->PlayBKMusic("BKMusic");
  a.Frames(2);
  eng::AudioSource* bk = a.music->BkMusic();
  ASSERT_NE(bk, nullptr);
  EXPECT_TRUE(bk->isPlaying());
  EXPECT_TRUE(bk->loop());
  EXPECT_FLOAT_EQ(bk->volume(), 0.7f);
  EXPECT_EQ(bk->object().name(), "BKMusic");
  eng::World::Get().LoadScene("MenuScene");
  a.Frames(2);
  EXPECT_EQ(a.music->BkMusic(), bk) << "kept across scene loads";

  GameDataMgr::Instance()->OpenOrNotMuisc(false);
  EXPECT_TRUE(bk->mute()) << "muted at once";
  // Setting the field directly bypasses OpenOrNotMuisc, so only the stepped frames can lift the
  // mute.
  GameDataMgr::Instance()->MusicData().MusicIsOpen = true;
  a.Frames(2);
  EXPECT_FALSE(bk->mute()) << "the physics step applies the switch";
  EXPECT_TRUE(bk->isPlaying());
  GameDataMgr::Instance()->ChangeMusicValue(0.3f);
  EXPECT_FLOAT_EQ(bk->volume(), 0.3f);
}

TEST(MusicMgrTest, EachSoundGetsItsOwnObjectAndFinishedOnesAreRemoved) {
  Audio a;
  a.music->PlaySound("气泡_2");
  a.music->PlaySound("气泡_2");
  a.Frames(2);
  EXPECT_EQ(a.liveSounds(), 2u);
  ASSERT_NE(a.music->soundList[0].get(), a.music->soundList[1].get());
  EXPECT_EQ(a.music->SoundsRequested(), (std::vector<std::string>{"气泡_2", "气泡_2"}));
  a.Frames(120);  // a bubble pop is well under two seconds
  EXPECT_EQ(a.liveSounds(), 0u);
  EXPECT_TRUE(a.music->soundList.empty());
  // The finished sounds' objects still exist, switched off, as the reuse below shows, yet Find no
  // longer returns them.
  EXPECT_EQ(eng::World::Get().Find("soundObj(Clone)"), nullptr);

  // A finished sound's object, switched off, carries the next sound.
  size_t objects = eng::World::Get().objectCount();
  a.music->PlaySound("弹跳");
  a.Frames(2);
  ASSERT_EQ(a.liveSounds(), 1u);
  eng::AudioSource* again = a.music->soundList[0].get();
  EXPECT_EQ(eng::World::Get().objectCount(), objects) << "no new object";
  EXPECT_TRUE(again->isPlaying());
  EXPECT_TRUE(again->object().activeInHierarchy());
}

TEST(MusicMgrTest, WithSoundOffNothingNewStartsAndSwitchingOnReplaysNothing) {
  Audio a;
  GameDataMgr::Instance()->OpenOrNotSound(false);
  a.music->PlaySound("弹跳");
  a.Frames(3);
  EXPECT_EQ(a.liveSounds(), 0u);
  EXPECT_EQ(a.music->SoundsRequested().back(), "弹跳") << "still reported as asked for";
  // Frames with sound back on show that the earlier request was dropped, not queued until the
  // switch changed.
  GameDataMgr::Instance()->OpenOrNotSound(true);
  a.Frames(3);
  EXPECT_EQ(a.liveSounds(), 0u);
}

TEST(MusicMgrTest, VolumeChangesReachPlayingAndLaterSoundsAndClearSoundEmptiesTheList) {
  Audio a;
  a.music->PlaySound("EndMusic", true);
  a.Frames(2);
  ASSERT_EQ(a.liveSounds(), 1u);
  GameDataMgr::Instance()->ChangeSoundValue(0.2f);
  EXPECT_FLOAT_EQ(a.music->soundList[0]->volume(), 0.2f);
  // This sound starts after the volume change, so its 0.2 can't come from the call that adjusted
  // the first one.
  a.music->PlaySound("弹跳");
  a.Frames(2);
  // Both sounds must be live here, because the next check reads index 1.
  ASSERT_EQ(a.liveSounds(), 2u);
  EXPECT_FLOAT_EQ(a.music->soundList[1]->volume(), 0.2f);
  a.music->ClearSound();
  EXPECT_TRUE(a.Log().Contains("清空音效相关记录0"));
  EXPECT_TRUE(a.music->soundList.empty());
}

TEST(MusicMgrTest, AnUnknownClipIsLoggedAndPlaysNothing) {
  Audio a;
  a.music->PlaySound("不存在");
  a.Frames(2);
  EXPECT_TRUE(a.Log().Contains(eng::LogLevel::Error, "资源不存在加载失败"));
  EXPECT_EQ(a.liveSounds(), 0u);
}
