// The level list headless with scripted taps: locked and unlocked tiles, a refused tap, the
// rebuilt list, and entering a level with its title card.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/World.hpp"
#include "engine/time/Time.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/GameDataMgr.hpp"
#include "support/HeadlessApp.hpp"
#include "support/UiDump.hpp"
#include "ui/LevelChoosePanel.hpp"
#include "ui/LevelShowPanel.hpp"
#include "ui/MenuPanel.hpp"

namespace {

using uidump::Json;

// Two parallel lists: locked[i] belongs to the tile with captions[i]. Compared as lists, they
// check the order of the tiles too.
struct Tiles {
  std::vector<std::string> captions;
  std::vector<bool> locked;
};

Tiles tiles(const Json& dump) {
  Tiles t;
  // A tile without text gives an empty caption instead of being dropped, so the number of tiles
  // stays right.
  for (const Json& c : uidump::Controls(dump, "LevelChoosePanel", "LevelBtnObj(Clone)"))
    t.captions.push_back(c.value("text", ""));
  for (const Json& c : uidump::Controls(dump, "LevelChoosePanel", "lockIcon")) t.locked.push_back(c["active"].get<bool>());
  return t;
}

// The whole list when the levels in `open` are unlocked (the tutorial always is): one tile
// per level of the shipped table, in its order.
Tiles listWith(const std::set<int>& open) {
  // Reads the loaded level table, so the app must have been started. With {2} open, the tutorial
  // reads 教程, level 1 reads 未解锁 with its lock showing, and level 2 reads 2 without one.
  Tiles t;
  for (const auto& [id, info] : GameDataMgr::Instance()->sceneInfoDic) {
    bool unlocked = info.Id == 0 || open.count(info.Id);
    t.captions.push_back(info.Id == 0 ? "教程" : unlocked ? std::to_string(info.Id) : "未解锁");
    t.locked.push_back(!unlocked);
  }
  return t;
}

// Checks captions and locks apart, so a failure shows which of the two is wrong.
void expectTiles(const Json& dump, const std::set<int>& open) {
  Tiles want = listWith(open);
  EXPECT_EQ(tiles(dump).captions, want.captions);
  EXPECT_EQ(tiles(dump).locked, want.locked);
}

void script(HeadlessApp& app, const std::string& lines) {
  // Must be called before Start, like the stored player record. Each line of the script gives a
  // frame and what to tap then.
  app.Config().script = (app.DataFolder() / "input.jsonl").string();
  app.Stored("input.jsonl", lines);
}

// The layer a shown panel sits on.
template <class T>
eng::Transform* layerOf() {
  // Stays null when the callback does not run, and the comparison with a layer then fails. The
  // result is read right after the call, so the callback has to run within it.
  eng::Transform* layer = nullptr;
  UIMgr::Instance()->GetPanel<T>([&](T* p) { layer = p->object().transform().parent(); });
  return layer;
}

// Entered from the list: the level is current and loaded, under its title card and music.
void expectEntered(HeadlessApp& app, int id, const std::string& cardLine) {
  auto dump = app.App().StateDump();
  // Dereferences the entry found, so the id must be one from the level table.
  const SceneInfo& info = *GameDataMgr::Instance()->sceneInfoDic.Find(id);
  EXPECT_TRUE(app.Log().Contains("进入关卡" + *info.Name));
  EXPECT_EQ(dump["levelId"], id);
  EXPECT_EQ(dump["scene"], *info.Name);
  EXPECT_EQ(uidump::PanelState(dump, "LevelChoosePanel"), "hidden");
  EXPECT_EQ(uidump::PanelState(dump, "LevelShowPanel"), "shown");
  EXPECT_EQ(dump["texts"]["txtLevel"], cardLine);
  EXPECT_EQ(dump["texts"]["txtTitle"], *info.Dp);
  EXPECT_EQ(dump["music"]["clip"], *info.MusicRes);
  EXPECT_EQ(layerOf<LevelShowPanel>(), UIMgr::Instance()->topLayer) << "the card covers the HUD";
}

}  // namespace

TEST(LevelList, FreshGameOffersTheTutorialAndRefusesLockedLevelsSilently) {
  HeadlessApp app;
  app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
  // The run below stops between these taps to look at the screen: after 40 frames the locked tile
  // has been tried, after 55 the menu is back, after 90 the list is open again, and after 105 the
  // tutorial has been entered. Moving a tap means moving these stops.
  script(app,
         "{\"at\":10,\"tap\":\"btnChooseLevel\"}\n"
         "{\"at\":30,\"tapText\":\"未解锁\"}\n"
         "{\"at\":50,\"tap\":\"btnReturn\"}\n"
         "{\"at\":70,\"tap\":\"btnChooseLevel\"}\n"
         "{\"at\":100,\"tapText\":\"教程\"}\n");
  app.Start();
  app.Frames(40);
  auto dump = app.App().StateDump();
  expectTiles(dump, {});
  EXPECT_EQ(layerOf<LevelChoosePanel>(), UIMgr::Instance()->topLayer);
  // Counted, not just searched for, so a single tap that was handled twice would fail.
  EXPECT_EQ(app.Log().Count("提示未解锁"), 1u);
  EXPECT_EQ(uidump::PanelState(dump, "LevelChoosePanel"), "shown") << "a locked level leads nowhere";
  EXPECT_EQ(dump["scene"], "MenuScene");
  // The dump lists the sounds since the start, in order. The locked tile would have added a second
  // entry.
  EXPECT_EQ(dump["soundsPlayed"], Json::array({"气泡_2"})) << "only the menu button clicked; the tile made no sound";

  app.Frames(15);
  EXPECT_EQ(layerOf<MenuPanel>(), UIMgr::Instance()->middleLayer) << "the list's return shows the menu on its own layer";
  app.Frames(35);  // into the list again
  dump = app.App().StateDump();
  EXPECT_EQ(uidump::PanelState(dump, "LevelChoosePanel"), "shown");
  // Tiles left over from the first opening would make the count larger than the table.
  EXPECT_EQ(tiles(dump).captions.size(), GameDataMgr::Instance()->sceneInfoDic.size())
      << "the list is rebuilt, one tile per level";
  // Three clicks so far, from the taps at 10, 50 and 70; the refused tap at 30 still adds nothing.
  EXPECT_EQ(dump["soundsPlayed"], Json::array({"气泡_2", "气泡_2", "气泡_2"}));

  app.Frames(15);
  expectEntered(app, 0, "初始地");
}

TEST(LevelList, AfterWinningLevelOneLevelTwoShowsItsDigitAndItsTitleCardLeadsToTheHud) {
  HeadlessApp app;
  // No level is played here: the stored unlocks are the state that a win of level 1 leaves behind.
  app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false,"UnLockLevel":{"0":true,"1":true,"2":true}})");
  script(app,
         "{\"at\":10,\"tap\":\"btnChooseLevel\"}\n"
         "{\"at\":30,\"tapText\":\"2\"}\n");
  app.Start();
  // Stops after the list has opened at frame 10 and before the tile is tapped at 30, so the whole
  // list can be read.
  app.Frames(25);
  auto dump = app.App().StateDump();
  expectTiles(dump, {1, 2});

  app.Frames(10);
  expectEntered(app, 2, "第2难");
  dump = app.App().StateDump();
  EXPECT_EQ(uidump::PanelState(dump, "GamePanel"), "none") << "the HUD waits for the card";

  // The card's animation ends by itself and hands over to the HUD.
  auto cardGone = [&] { return uidump::PanelState(app.App().StateDump(), "LevelShowPanel") == "hidden"; };
  // Gives the card up to 240 frames, four seconds, with no tap to help it along.
  ASSERT_TRUE(app.RunUntil(cardGone, 60 * 4));
  EXPECT_NE(uidump::PanelState(app.App().StateDump(), "GamePanel"), "none");

  // Shown again (a restart), the card plays from its start and ends again by itself.
  long shownAgain = eng::Time::frameCount();
  // The same panel is shown a second time with its animation already played out. If it went on
  // from there, it would be gone almost at once.
  UIMgr::Instance()->ShowPanel<LevelShowPanel>(E_UILayer::Top);
  EXPECT_EQ(uidump::PanelState(app.App().StateDump(), "LevelShowPanel"), "shown");
  ASSERT_TRUE(app.RunUntil(cardGone, 60 * 4));
  // More than 120 frames have to pass, which tells a full replay from one that resumes at its end.
  EXPECT_GT(eng::Time::frameCount() - shownAgain, 60 * 2) << "the whole show, not its leftover end";
}

TEST(LevelList, TheTutorialIsOpenWhateverTheUnlocksSayAndAStoredFalseLocksLikeAMissingEntry) {
  HeadlessApp app;
  // Three cases in one record: level 0 is stored as false and still open, level 1 is stored as
  // false and locked, level 2 is stored as true and open. Levels without an entry are expected to
  // be locked like level 1.
  app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false,"UnLockLevel":{"0":false,"1":false,"2":true}})");
  script(app,
         "{\"at\":10,\"tap\":\"btnChooseLevel\"}\n"
         "{\"at\":30,\"tapText\":\"未解锁\"}\n"
         "{\"at\":40,\"tapText\":\"教程\"}\n");
  app.Start();
  // Ends between the tap on a locked tile at 30 and the one on the tutorial at 40, so the refusal
  // is seen on its own.
  app.Frames(35);
  auto dump = app.App().StateDump();
  expectTiles(dump, {2});
  EXPECT_TRUE(app.Log().Contains("提示未解锁"));
  EXPECT_EQ(uidump::PanelState(dump, "LevelShowPanel"), "none") << "the locked level was not entered";

  app.Frames(10);
  expectEntered(app, 0, "初始地");
}

TEST(LevelList, ALevelWhoseSceneIsUnknownIsRefusedAndTheListStays) {
  HeadlessApp app;
  app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false,"UnLockLevel":{"1":true}})");
  script(app,
         "{\"at\":10,\"tap\":\"btnChooseLevel\"}\n"
         "{\"at\":30,\"tapText\":\"1\"}\n");
  app.Start();
  // Changes the table in memory. It has to come after Start, which loads the table, and before the
  // tap at frame 30, which uses the name.
  GameDataMgr::Instance()->sceneInfoDic.Find(1)->Name = "Nowhere";
  app.Frames(40);
  auto dump = app.App().StateDump();
  EXPECT_TRUE(app.Log().Contains("level 1: its scene 'Nowhere' is not among the game's scenes"));
  // The refusal must come before the level id is set; otherwise the game would take level 1 for
  // current while the menu is still showing.
  EXPECT_EQ(dump["levelId"], 0) << "the current level stays as it was";
  EXPECT_EQ(dump["scene"], "MenuScene");
  EXPECT_EQ(uidump::PanelState(dump, "LevelChoosePanel"), "shown");
  EXPECT_EQ(uidump::PanelState(dump, "LevelShowPanel"), "none") << "no title card, and so no HUD, over the menu";
}
