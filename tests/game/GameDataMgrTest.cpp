/*
 * Tests the data manager against real files in temporary folders: how it loads its tables and
 * saves, repairs or merges them, and writes them back. Packaged tables and stored saves have to be
 * in place before the first Instance() call, because that call loads them and saves the result.
 * Later changes go through the manager and are checked as exact file text, so key order and number
 * format count too. The remaining tests cover the lookups by value, and the tables shipped with
 * the game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/SettingLimits.hpp"
#include "engine/assets/Folders.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/World.hpp"
#include "engine/log/Log.hpp"
#include "engine/time/Time.hpp"
#include "framework/json/JsonMapper.hpp"
#include "framework/music/MusicMgr.hpp"
#include "manager/GameDataMgr.hpp"
#include "support/Frames.hpp"
#include "support/TempGameFolders.hpp"

namespace fs = std::filesystem;

namespace {

// Level 0 starts open, level 1 closed, and level 2 has no InitStatus, which has to count as
// closed. NextId links the levels, and -1 ends the chain.
constexpr const char* kThreeLevels = R"([
  {"Id":0,"Name":"Level0","ShiYiValue":100,"Speed":2,"NextId":1,"MusicRes":"Level0Music","InitStatus":1},
  {"Id":1,"Name":"Level1","ShiYiValue":100,"Speed":2,"NextId":2,"InitStatus":0},
  {"Id":2,"Name":"Level2","ShiYiValue":100,"Speed":2,"NextId":-1}
])";
// The music record as written when nothing was stored. It is compared as text, so a new field or
// another key order in the record changes this line too.
constexpr const char* kDefaultMusic = R"({"MusicValue":0.7,"MusicIsOpen":true,"SoundValue":0.7,"SoundIsOpen":true})";

class GameDataMgrTest : public ::testing::Test {
 protected:
  TempGameFolders folders;
  eng::log::Capture log;

  // Gives the stored text as it is on disk, or no value, so a missing file differs from an empty
  // one.
  std::optional<std::string> Stored(const std::string& name) const { return folders.Dir().Read("data/" + name); }
  // Lists the keys in the table's own order, which the level order test depends on. The unlock
  // table must be present: it is dereferenced without a check.
  static std::vector<std::string> UnlockKeys(GameDataMgr& mgr) {
    std::vector<std::string> keys;
    for (const auto& [key, open] : *mgr.PlayerData().UnLockLevel) keys.push_back(key);
    return keys;
  }
};

TEST_F(GameDataMgrTest, FirstStartFillsTheUnlockTableAndSavesBothFiles) {
  folders.Packaged("SceneInfos.json", kThreeLevels);
  GameDataMgr& mgr = *GameDataMgr::Instance();

  // Nothing was stored beforehand, so these files can come only from the save made during the
  // launch.
  EXPECT_EQ(Stored("MusicData.json"), kDefaultMusic);
  EXPECT_EQ(Stored("PlayerData.json"), R"({"FramePerSecond":90,"IsFirst":true,"UnLockLevel":{"0":true,"1":false,"2":false}})");
  EXPECT_TRUE(log.Contains("[JsonMgr] 保存路径: " + (folders.DataFolder() / "MusicData.json").string()));
  EXPECT_TRUE(log.Contains("[JsonMgr] 保存路径: " + (folders.DataFolder() / "PlayerData.json").string()));
  ASSERT_EQ(mgr.sceneInfoDic.size(), 3u);
  EXPECT_EQ(mgr.sceneInfoDic.Find(0)->MusicRes, "Level0Music");
  EXPECT_EQ(mgr.sceneInfoDic.Find(2)->NextId, -1);
}

TEST_F(GameDataMgrTest, WithoutLevelTableTheUnlockTableStaysAbsent) {
  GameDataMgr& mgr = *GameDataMgr::Instance();
  EXPECT_TRUE(mgr.sceneInfoDic.empty());
  // Absent is not the same as empty: with no levels to list, the record holds no table and is
  // saved as null, not as {}.
  EXPECT_FALSE(mgr.PlayerData().UnLockLevel.has_value());
  EXPECT_EQ(Stored("PlayerData.json"), R"({"FramePerSecond":90,"IsFirst":true,"UnLockLevel":null})");
  EXPECT_EQ(mgr.CheckCurProcessBar(0.5f), "");
  EXPECT_EQ(mgr.CheckCurExpression(0.5f, false), "");
  EXPECT_EQ(mgr.CheckCurPersimmon(0.5f), "");

  // An unlock still has somewhere to go.
  mgr.MarkTheUnLockLevel(4);
  // The first unlock creates the table, although level 4 is in no level table.
  EXPECT_EQ(Stored("PlayerData.json"), R"({"FramePerSecond":90,"IsFirst":true,"UnLockLevel":{"4":true}})");
}

TEST_F(GameDataMgrTest, SavedProgressWinsAndNewLevelsGetTheirEntry) {
  // InitStatus applies only to levels the save doesn't know. Level 0 stays closed although its
  // status is 1, and 7 is kept although the table has no such level. Levels 2 and 3 are appended
  // after the saved keys, closed and open according to their status.
  folders.Packaged("SceneInfos.json", R"([{"Id":0,"InitStatus":1},{"Id":1},{"Id":2},{"Id":3,"InitStatus":1}])");
  folders.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false,"UnLockLevel":{"0":false,"7":true,"1":true}})");
  GameDataMgr& mgr = *GameDataMgr::Instance();

  EXPECT_EQ(mgr.PlayerData().FramePerSecond, 60);
  EXPECT_EQ(Stored("PlayerData.json"),
            R"({"FramePerSecond":60,"IsFirst":false,"UnLockLevel":{"0":false,"7":true,"1":true,"2":false,"3":true}})");
}

// Only the last good copy is left: the launch takes its progress and the copy keeps it.
TEST_F(GameDataMgrTest, ALaunchWithOnlyTheLastGoodCopyKeepsItsUnlocks) {
  folders.Packaged("SceneInfos.json", kThreeLevels);
  const std::string saved = R"({"FramePerSecond":60,"IsFirst":false,"UnLockLevel":{"0":true,"1":true,"2":true}})";
  // The main file is missing, not damaged, and that alone must not look like a first start:
  // default progress saved over it would lose the unlocks.
  folders.Stored("PlayerData.json.bak", saved);
  GameDataMgr& mgr = *GameDataMgr::Instance();
  EXPECT_TRUE((*mgr.PlayerData().UnLockLevel)["2"]);
  EXPECT_FALSE(mgr.PlayerData().IsFirst);
  EXPECT_EQ(Stored("PlayerData.json"), saved);
  // The launch itself saves, so this checks that saving did not replace the copy with something
  // poorer.
  EXPECT_EQ(Stored("PlayerData.json.bak"), saved);
}

// Another copy of the game on the same folder won level 2 after this copy loaded: this copy's
// own unlock is saved with it, and neither copy takes one back.
TEST_F(GameDataMgrTest, AnotherCopysUnlocksAreKeptWhenThisCopySaves) {
  folders.Packaged("SceneInfos.json", kThreeLevels);
  GameDataMgr& mgr = *GameDataMgr::Instance();
  // Written after the manager has loaded, so its record in memory still has level 2 closed and no
  // level 5. The next save has to read the file again to notice them.
  folders.Stored("PlayerData.json",
                 R"({"FramePerSecond":60,"IsFirst":false,"UnLockLevel":{"0":true,"1":false,"2":true,"5":true}})");
  mgr.MarkTheUnLockLevel(1);
  // Each field merges by its own rule. The frame rate is this copy's 90, IsFirst stays false once
  // either side has it so, and the open levels are united: 1 from here, 2 and 5 from the file.
  EXPECT_EQ(Stored("PlayerData.json"),
            R"({"FramePerSecond":90,"IsFirst":false,"UnLockLevel":{"0":true,"1":true,"2":true,"5":true}})");
  EXPECT_TRUE((*mgr.PlayerData().UnLockLevel)["2"]) << "this copy now knows the other's unlock";
  EXPECT_FALSE(mgr.PlayerData().IsFirst);
}

// Out-of-range settings are brought back into range on load and are never saved back as they were.
TEST(GameDataMgrSettingsTest, StoredSettingsAreClampedOnLoad) {
  // Frame rates go to the nearest of 60, 90 and 120: 100 becomes 90, while 105, halfway between
  // two rates, goes up to 120. The smallest and largest int are there because a distance such as
  // -2147483648 - 60 does not fit in an int. Volumes are held between 0 and 1, and a key missing
  // from the text keeps its default of 0.7.
  const struct {
    const char* player;
    const char* music;
    int fps;
    float musicValue, soundValue;
  } cases[] = {
      {R"({"FramePerSecond":0})", R"({"MusicValue":3e38,"SoundValue":-3e38})", 60, 1.0f, 0.0f},
      {R"({"FramePerSecond":-5})", R"({"MusicValue":-0.5,"SoundValue":1.5})", 60, 0.0f, 1.0f},
      {R"({"FramePerSecond":2147483647})", R"({"MusicValue":0.25})", 120, 0.25f, 0.7f},
      {R"({"FramePerSecond":-2147483648})", R"({})", 60, 0.7f, 0.7f},
      {R"({"FramePerSecond":100})", R"({})", 90, 0.7f, 0.7f},
      {R"({"FramePerSecond":105})", R"({})", 120, 0.7f, 0.7f},
      {R"({"FramePerSecond":120})", R"({})", 120, 0.7f, 0.7f},
  };
  for (const auto& c : cases) {
    PlayerData player = JsonMapper::FromJson<PlayerData>(c.player);
    MusicData music = JsonMapper::FromJson<MusicData>(c.music);
    // Calls the clamping directly on parsed records, with neither files nor manager, so a failure
    // here points at the limits and not at loading.
    ClampToValidRanges(player);
    ClampToValidRanges(music);
    EXPECT_EQ(player.FramePerSecond, c.fps) << c.player;
    EXPECT_EQ(music.MusicValue, c.musicValue) << c.music;
    EXPECT_EQ(music.SoundValue, c.soundValue) << c.music;
  }
}

TEST_F(GameDataMgrTest, ALoadedFrameRateOfZeroIsSavedBackAsAnOfferedRate) {
  folders.Stored("PlayerData.json", R"({"FramePerSecond":0,"IsFirst":false})");
  folders.Stored("MusicData.json", R"({"MusicValue":3e38,"MusicIsOpen":true,"SoundValue":-3e38,"SoundIsOpen":true})");
  GameDataMgr& mgr = *GameDataMgr::Instance();
  EXPECT_EQ(mgr.PlayerData().FramePerSecond, 60);
  // The corrected values are on disk right after the launch, before any setting is changed. The
  // table is null because this test has no level table.
  EXPECT_EQ(Stored("PlayerData.json"), R"({"FramePerSecond":60,"IsFirst":false,"UnLockLevel":null})");
  EXPECT_EQ(Stored("MusicData.json"), R"({"MusicValue":1,"MusicIsOpen":true,"SoundValue":0,"SoundIsOpen":true})");
  // The correction leaves a warning, so a changed setting can be explained from the log.
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "[GameDataMgr]"));
}

TEST_F(GameDataMgrTest, LevelsEnumerateInTableOrderAndARepeatedIdKeepsTheFirst) {
  // The ids are out of order and 0 appears twice, the second time with another name and status, so
  // it shows which entry was kept.
  folders.Packaged("SceneInfos.json",
                   R"([{"Id":2,"Name":"Level2"},{"Id":0,"Name":"Level0","InitStatus":1},{"Id":1,"Name":"Level1"},)"
                   R"({"Id":0,"Name":"Copy","InitStatus":0}])");
  GameDataMgr& mgr = *GameDataMgr::Instance();

  std::vector<int> ids;
  for (const auto& [id, info] : mgr.sceneInfoDic) {
    ids.push_back(id);
    // Fails if the later entry replaced the first, since its name is "Copy".
    EXPECT_EQ(info.Name, "Level" + std::to_string(id));
  }
  EXPECT_EQ(ids, (std::vector<int>{2, 0, 1}));
  // The unlock table is filled in the order of the level table, not sorted by id, and the repeated
  // id adds no second key.
  EXPECT_EQ(UnlockKeys(mgr), (std::vector<std::string>{"2", "0", "1"}));
  EXPECT_TRUE(*mgr.PlayerData().UnLockLevel->Find("0"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "关卡 Id 重复: 0"));
}

TEST_F(GameDataMgrTest, BrokenSaveFallsBackToTheLastGoodCopy) {
  folders.Packaged("SceneInfos.json", kThreeLevels);
  // Cut off in the middle of a key, as an interrupted write would leave it, so it cannot be
  // parsed.
  folders.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false,"UnLock)");
  folders.Stored("PlayerData.json.bak", R"({"FramePerSecond":60,"IsFirst":false,"UnLockLevel":{"0":true,"1":true,"2":false}})");
  GameDataMgr& mgr = *GameDataMgr::Instance();

  EXPECT_FALSE(mgr.PlayerData().IsFirst);
  EXPECT_TRUE(*mgr.PlayerData().UnLockLevel->Find("1"));
  EXPECT_EQ(Stored("PlayerData.json"), R"({"FramePerSecond":60,"IsFirst":false,"UnLockLevel":{"0":true,"1":true,"2":false}})");
  // The unreadable text is set aside under a new name before the restored record takes its place,
  // so it stays available.
  EXPECT_EQ(Stored("PlayerData.json.broken-1"), R"({"FramePerSecond":60,"IsFirst":false,"UnLock)");
}

TEST_F(GameDataMgrTest, EveryChangeStoresBothFiles) {
  folders.Packaged("SceneInfos.json", kThreeLevels);
  GameDataMgr& mgr = *GameDataMgr::Instance();
  // The change to make and the text expected afterwards. A null text means that this file should
  // read as it did after the previous case.
  struct Case {
    const char* name;
    std::function<void()> change;
    const char* music;
    const char* player;
  };
  // The cases share one manager and build on each other, so their order matters: the volume of
  // 0.25 from the first appears in the later music texts.
  const Case cases[] = {
      {"ChangeMusicValue", [&] { mgr.ChangeMusicValue(0.25f); },
       R"({"MusicValue":0.25,"MusicIsOpen":true,"SoundValue":0.7,"SoundIsOpen":true})", nullptr},
      {"ChangeSoundValue", [&] { mgr.ChangeSoundValue(1.0f); },
       R"({"MusicValue":0.25,"MusicIsOpen":true,"SoundValue":1,"SoundIsOpen":true})", nullptr},
      {"OpenOrNotMuisc", [&] { mgr.OpenOrNotMuisc(false); },
       R"({"MusicValue":0.25,"MusicIsOpen":false,"SoundValue":1,"SoundIsOpen":true})", nullptr},
      {"OpenOrNotSound", [&] { mgr.OpenOrNotSound(false); },
       R"({"MusicValue":0.25,"MusicIsOpen":false,"SoundValue":1,"SoundIsOpen":false})", nullptr},
      {"HaveBeenPlot", [&] { mgr.HaveBeenPlot(); }, nullptr,
       R"({"FramePerSecond":90,"IsFirst":false,"UnLockLevel":{"0":true,"1":false,"2":false}})"},
      {"ChangeFramePerSecond", [&] { mgr.ChangeFramePerSecond(120); }, nullptr,
       R"({"FramePerSecond":120,"IsFirst":false,"UnLockLevel":{"0":true,"1":false,"2":false}})"},
      {"MarkTheUnLockLevel", [&] { mgr.MarkTheUnLockLevel(1); }, nullptr,
       R"({"FramePerSecond":120,"IsFirst":false,"UnLockLevel":{"0":true,"1":true,"2":false}})"},
      {"MarkTheUnLockLevel again", [&] { mgr.MarkTheUnLockLevel(1); }, nullptr,
       R"({"FramePerSecond":120,"IsFirst":false,"UnLockLevel":{"0":true,"1":true,"2":false}})"},
  };
  std::string music = kDefaultMusic;
  std::string player = R"({"FramePerSecond":90,"IsFirst":true,"UnLockLevel":{"0":true,"1":false,"2":false}})";
  for (const Case& c : cases) {
    // With both files removed, finding them again shows that this change wrote both, including the
    // one whose record it did not touch.
    fs::remove(folders.DataFolder() / "MusicData.json");
    fs::remove(folders.DataFolder() / "PlayerData.json");
    c.change();
    // The expected texts are carried from case to case, so a case states just the record it
    // changes.
    if (c.music) music = c.music;
    if (c.player) player = c.player;
    EXPECT_EQ(Stored("MusicData.json"), music) << c.name;
    EXPECT_EQ(Stored("PlayerData.json"), player) << c.name;
  }
  // Changing the frame rate also applies it to the running application, not just to the save.
  EXPECT_EQ(eng::Application::targetFrameRate(), 120);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Plain, "当前帧率为120"));
  // Unlocking an open level again is logged and saved like the first time; the record simply stays
  // the same.
  EXPECT_EQ(log.Count("解锁1"), 2u);
}

TEST_F(GameDataMgrTest, RecordsAreLive) {
  GameDataMgr& mgr = *GameDataMgr::Instance();
  // The music manager works on the data manager's record itself, not on a copy of it.
  eng::AudioSource* bk = eng::World::Get().CreateObject("BKMusic")->AddComponent<eng::AudioSource>();
  // Handing the source to the music manager first gives the volume change something to act on.
  MusicMgr::Instance()->bkMusic = eng::Ref<eng::AudioSource>(bk);
  mgr.ChangeMusicValue(0.4f);
  // Checked without a frame step: the setter passes the new volume on at once.
  EXPECT_FLOAT_EQ(bk->volume(), 0.4f);
  mgr.MusicData().MusicIsOpen = false;  // straight into the record, as the settings do
  // Writing into the record tells nobody. The source follows when the music manager next steps, so
  // a frame has to pass before mute is checked, here and after switching back.
  StepFrame();
  EXPECT_TRUE(bk->mute()) << "the music manager's step read the changed record";
  mgr.MusicData().MusicIsOpen = true;
  StepFrame();
  EXPECT_FALSE(bk->mute());
  // The accessor has to give out the one record; a copy would cut the link the steps above rely
  // on.
  EXPECT_EQ(&mgr.MusicData(), &GameDataMgr::Instance()->MusicData());
}

class GameDataMgrLookupTest : public GameDataMgrTest {
 protected:
  // Runs before the test body, so the tables are on disk when the test first asks for the manager.
  void SetUp() override {
    // Unsorted on purpose; the manager sorts by Value.
    folders.Packaged("ProcessInfos.json", R"([{"Value":0.5,"Res":"bar_1"},{"Value":0,"Res":"bar_0"},)"
                                          R"({"Value":0.8,"Res":"bar_2"},{"Value":0.9}])");
    folders.Packaged("PersimmonInfos.json", R"([{"Value":0.7,"Res":"p_2"},{"Value":0.1,"Res":"p_0"},{"Value":0.4,"Res":"p_1"}])");
    // Flag 1 marks the faces for the special status and 0 the normal ones. The entry with flag 2
    // fits neither and must not be returned for either.
    folders.Packaged("CatExpressInfos.json",
                     R"([{"Value":0.3,"Flag":1,"Res":"face_0.3"},{"Value":0.1,"Flag":0,"Res":"face_0.1"},)"
                     R"({"Value":0.2,"Flag":1,"Res":"face_0.2"},{"Value":0.05,"Flag":2,"Res":"odd"}])");
  }
};

TEST_F(GameDataMgrLookupTest, PicksTheEntryStrictlyBelowTheValue) {
  GameDataMgr& mgr = *GameDataMgr::Instance();
  struct Case {
    float value;
    const char* bar;
    const char* persimmon;
  };
  // The entry with the highest Value strictly below the input wins: 0.5 still gives bar_0, and
  // 0.50001 gives bar_1. At 0.95 the entry at 0.9 is chosen and yields an empty text; the search
  // does not fall back to bar_2. The equal cases need the table's numbers read as the same floats
  // as the literals here.
  const Case cases[] = {
      {0.0f, "", ""},                                 // at the smallest Value, also when it is 0
      {-1.0f, "", ""},         {0.05f, "bar_0", ""},  // below the smallest persimmon
      {0.1f, "bar_0", ""},                            // equal to an entry: the one below it
      {0.11f, "bar_0", "p_0"}, {0.5f, "bar_0", "p_1"},  {0.50001f, "bar_1", "p_1"},
      {0.8f, "bar_1", "p_2"},  {0.85f, "bar_2", "p_2"}, {0.95f, "", "p_2"},  // an entry without Res gives nothing
      {7.0f, "", "p_2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mgr.CheckCurProcessBar(c.value), c.bar) << c.value;
    EXPECT_EQ(mgr.CheckCurPersimmon(c.value), c.persimmon) << c.value;
  }
}

TEST_F(GameDataMgrLookupTest, ExpressionWalksDownToTheMatchingStatus) {
  GameDataMgr& mgr = *GameDataMgr::Instance();
  struct Case {
    float value;
    bool special;
    const char* res;
  };
  // The search starts at the highest Value strictly below the input and goes down until the flag
  // fits. For 0.35 and normal it passes 0.3 and 0.2, both special, and stops at 0.1. For 0.15 and
  // special it meets only 0.1 and 0.05, neither with flag 1, so the result is empty.
  const Case cases[] = {
      {0.35f, false, "face_0.1"}, {0.35f, true, "face_0.3"}, {0.25f, true, "face_0.2"},
      {0.3f, true, "face_0.2"},   {0.2f, true, ""},          {0.15f, true, ""},
      {0.1f, false, ""},          {0.06f, false, ""},        {1.0f, false, "face_0.1"},
  };
  for (const Case& c : cases) EXPECT_EQ(mgr.CheckCurExpression(c.value, c.special), c.res) << c.value << " " << c.special;
}

TEST(ShippedTables, LevelChainAndHudTablesAreUsable) {
  TempDir data;
  // Both folders must be set before the manager is first asked for. Saves go to a temporary
  // folder, while the tables are read from the source tree, so the real game data is what gets
  // tested.
  eng::folders::SetDataFolder(data.Path());
  eng::folders::SetAssetsFolder(URGECAT_SOURCE_ASSETS);
  eng::log::Capture log;
  GameDataMgr& mgr = *GameDataMgr::Instance();

  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "")) << "shipped tables load cleanly";
  ASSERT_NE(mgr.sceneInfoDic.Find(0), nullptr) << "the tutorial is level 0";
  EXPECT_EQ(mgr.sceneInfoDic.Find(0)->InitStatus, 1);
  std::vector<int> chain;
  // Follows NextId from the tutorial. The size limit ends the walk if the links form a loop: the
  // chain then holds one id more than there are levels, and the count check below fails instead of
  // the test hanging.
  for (const SceneInfo* level = mgr.sceneInfoDic.Find(0); level && chain.size() <= mgr.sceneInfoDic.size();
       level = mgr.sceneInfoDic.Find(level->NextId)) {
    chain.push_back(level->Id);
    EXPECT_EQ(level->Name, "Level" + std::to_string(level->Id));
    EXPECT_GT(level->ShiYiValue, 0.0f);
    EXPECT_GT(level->Speed, 0.0f);
    // These four texts are optional in the record, so a level that leaves one out would still
    // load; here each has to be present and not empty.
    for (const auto* text : {&level->Dp, &level->WinDp, &level->FailDp, &level->MusicRes})
      EXPECT_TRUE(text->has_value() && !(*text)->empty()) << level->Id;
    if (level->NextId < 0) break;
  }
  EXPECT_EQ(chain.size(), mgr.sceneInfoDic.size()) << "the chain from the tutorial passes every level once";
  // Strictly rising ids also rule out a level appearing twice, which the count alone would not
  // show.
  for (size_t i = 1; i < chain.size(); ++i) EXPECT_GT(chain[i], chain[i - 1]) << "in id order";
  // Stops the test here if there is no chain, because the next check reads its last element.
  ASSERT_FALSE(chain.empty());
  EXPECT_EQ(mgr.sceneInfoDic.Find(mgr.sceneInfoDic.Find(chain.back())->NextId), nullptr) << "the last leads to the story";
  // The lookups take entries strictly below the value, so 0.01 demands that each table start lower
  // than that, and the expressions do so for both statuses.
  for (float value : {0.01f, 0.5f, 1.0f}) {
    EXPECT_NE(mgr.CheckCurExpression(value, false), "") << value;
    EXPECT_NE(mgr.CheckCurExpression(value, true), "") << value;
    EXPECT_NE(mgr.CheckCurProcessBar(value), "") << value;
    EXPECT_NE(mgr.CheckCurPersimmon(value), "") << value;
  }
}

}  // namespace
