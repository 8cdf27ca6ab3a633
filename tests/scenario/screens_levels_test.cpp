// The level list headless with scripted taps: locked and unlocked tiles, a refused tap, the
// rebuilt list, and entering a level with its title card.
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/time/Time.hpp"
#include "framework/ui/UIMgr.hpp"
#include "support/HeadlessApp.hpp"
#include "support/UiDump.hpp"
#include "ui/LevelShowPanel.hpp"

namespace {

using uidump::Json;

struct Tiles {
  std::vector<std::string> captions;
  std::vector<bool> locked;
};

Tiles tiles(const Json& dump) {
  Tiles t;
  for (const Json& c : uidump::Controls(dump, "LevelChoosePanel", "LevelBtnObj(Clone)")) t.captions.push_back(c.value("text", ""));
  for (const Json& c : uidump::Controls(dump, "LevelChoosePanel", "lockIcon")) t.locked.push_back(c["active"].get<bool>());
  return t;
}

void script(HeadlessApp& app, const std::string& lines) {
  app.Config().script = (app.DataFolder() / "input.jsonl").string();
  app.Stored("input.jsonl", lines);
}

// The level's scene was asked for: loaded where it exists, else refused by name in the log.
void expectLevelScene(HeadlessApp& app, const Json& dump, const std::string& scene) {
  if (eng::World::Get().SceneExists(scene)) EXPECT_EQ(dump["scene"], scene);
  else EXPECT_TRUE(app.Log().Contains(eng::LogLevel::Error, "'" + scene + "'"));
}

}  // namespace

TEST(LevelList, FreshGameOffersTheTutorialAndRefusesLockedLevelsSilently) {
  HeadlessApp app;
  app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
  script(app,
         "{\"at\":10,\"tap\":\"btnChooseLevel\"}\n"
         "{\"at\":30,\"tapText\":\"未解锁\"}\n"
         "{\"at\":50,\"tap\":\"btnReturn\"}\n"
         "{\"at\":70,\"tap\":\"btnChooseLevel\"}\n"
         "{\"at\":100,\"tapText\":\"教程\"}\n");
  app.Start();
  app.Frames(40);
  auto dump = app.App().StateDump();
  EXPECT_EQ(tiles(dump).captions, (std::vector<std::string>{"教程", "未解锁", "未解锁"}));
  EXPECT_EQ(tiles(dump).locked, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(app.Log().Count("提示未解锁"), 1u);
  EXPECT_EQ(uidump::PanelState(dump, "LevelChoosePanel"), "shown") << "a locked level leads nowhere";
  EXPECT_EQ(dump["scene"], "MenuScene");
  EXPECT_EQ(dump["soundsPlayed"], Json::array({"气泡_2"})) << "only the menu button clicked; the tile made no sound";

  app.Frames(50);  // back to the menu and into the list again
  dump = app.App().StateDump();
  EXPECT_EQ(uidump::PanelState(dump, "LevelChoosePanel"), "shown");
  EXPECT_EQ(tiles(dump).captions.size(), 3u) << "the list is rebuilt, one tile per level";
  EXPECT_EQ(dump["soundsPlayed"], Json::array({"气泡_2", "气泡_2", "气泡_2"}));

  app.Frames(15);
  dump = app.App().StateDump();
  EXPECT_TRUE(app.Log().Contains("进入关卡Level0"));
  EXPECT_EQ(dump["levelId"], 0);
  EXPECT_EQ(uidump::PanelState(dump, "LevelChoosePanel"), "hidden");
  EXPECT_EQ(uidump::PanelState(dump, "LevelShowPanel"), "shown");
  EXPECT_EQ(dump["texts"]["txtLevel"], "初始地");
  EXPECT_EQ(dump["texts"]["txtTitle"], "第零关：小猫学走路");
  EXPECT_EQ(dump["music"]["clip"], "Level0Music");
  expectLevelScene(app, dump, "Level0");
}

TEST(LevelList, AfterWinningLevelOneLevelTwoShowsItsDigitAndItsTitleCardLeadsToTheHud) {
  HeadlessApp app;
  app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false,"UnLockLevel":{"0":true,"1":true,"2":true}})");
  script(app,
         "{\"at\":10,\"tap\":\"btnChooseLevel\"}\n"
         "{\"at\":30,\"tapText\":\"2\"}\n");
  app.Start();
  app.Frames(25);
  auto dump = app.App().StateDump();
  EXPECT_EQ(tiles(dump).captions, (std::vector<std::string>{"教程", "1", "2"}));
  EXPECT_EQ(tiles(dump).locked, (std::vector<bool>{false, false, false}));

  app.Frames(10);
  dump = app.App().StateDump();
  EXPECT_EQ(dump["levelId"], 2);
  EXPECT_EQ(uidump::PanelState(dump, "LevelShowPanel"), "shown");
  EXPECT_EQ(dump["texts"]["txtLevel"], "第2难");
  EXPECT_EQ(dump["texts"]["txtTitle"], "第二关：雨夜的屋顶");
  EXPECT_EQ(dump["music"]["clip"], "Level2Music");
  expectLevelScene(app, dump, "Level2");
  EXPECT_EQ(uidump::PanelState(dump, "GamePanel"), "none") << "the HUD waits for the card";

  // The card's animation ends by itself and hands over to the HUD.
  auto cardGone = [&] { return uidump::PanelState(app.App().StateDump(), "LevelShowPanel") == "hidden"; };
  ASSERT_TRUE(app.RunUntil(cardGone, 60 * 4));
  EXPECT_NE(uidump::PanelState(app.App().StateDump(), "GamePanel"), "none");

  // Shown again (a restart), the card plays from its start and ends again by itself.
  long shownAgain = eng::Time::frameCount();
  UIMgr::Instance()->ShowPanel<LevelShowPanel>(E_UILayer::Top);
  EXPECT_EQ(uidump::PanelState(app.App().StateDump(), "LevelShowPanel"), "shown");
  ASSERT_TRUE(app.RunUntil(cardGone, 60 * 4));
  EXPECT_GT(eng::Time::frameCount() - shownAgain, 60 * 2) << "the whole show, not its leftover end";
}
