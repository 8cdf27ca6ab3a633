// The result panel headless: opened the way the end toilet and the cat's death open it, read
// as the player sees it, left by a scripted tap on each of its buttons.
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/time/Time.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/GameDataMgr.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"
#include "support/HeadlessApp.hpp"
#include "support/UiDump.hpp"
#include "ui/GameOverPanel.hpp"

namespace {

using uidump::Json;

constexpr int kTapFrame = 40;

struct ResultCase {
  int level;
  bool win;
  const char* tap;
  // After the tap: the current level, and the title card's level line ("" when the menu
  // comes instead).
  int levelAfter;
  const char* cardAfter;
};

void PrintTo(const ResultCase& c, std::ostream* os) { *os << "level " << c.level << (c.win ? " won, " : " lost, ") << c.tap; }

class ResultPanel : public ::testing::TestWithParam<ResultCase> {
 protected:
  HeadlessApp app;

  // A cat that has spent 57.9 of the level's 100.
  void PlaceCat() {
    eng::SceneObject* cat = eng::World::Get().CreateObject("Cat");
    cat->SetActive(false);  // only its urge value is read
    PlayerObject* player = cat->AddComponent<PlayerObject>();
    player->CurValue = 57.9f;
    LevelDataMgr::Instance()->SetPlayer(player);
  }
  void ShowResult(bool win) {
    UIMgr::Instance()->ShowPanel<GameOverPanel>(E_UILayer::Top, [win](GameOverPanel* p) { p->UpdateInfo(win); });
    ASSERT_TRUE(app.RunUntil([&] { return uidump::PanelState(app.App().StateDump(), "GameOverPanel") == "shown"; }, 20));
  }
};

}  // namespace

TEST_P(ResultPanel, ShowsTheLevelsTextsAndTheSpentValueFreezesTimeAndEveryButtonLetsItRunAgain) {
  const ResultCase& c = GetParam();
  app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false,"UnLockLevel":{"0":true,"1":true,"2":true}})");
  app.Config().script = (app.DataFolder() / "input.jsonl").string();
  app.Stored("input.jsonl", "{\"at\":" + std::to_string(kTapFrame) + ",\"tap\":\"" + c.tap + "\"}\n");
  app.Start();
  app.Frames(3);
  LevelDataMgr::Instance()->SetLevelId(c.level);
  PlaceCat();
  ShowResult(c.win);

  const SceneInfo& info = *GameDataMgr::Instance()->sceneInfoDic.Find(c.level);
  auto dump = app.App().StateDump();
  EXPECT_EQ(dump["texts"]["txtTime"], "柿意值消耗:57") << "the fraction is dropped";
  EXPECT_EQ(dump["texts"]["txtDp"], *info.Dp);
  EXPECT_EQ(dump["texts"]["txtOverDp"], c.win ? *info.WinDp : *info.FailDp);
  bool next = c.win && info.NextId != -1;
  EXPECT_EQ(uidump::Control(dump, "GameOverPanel", "btnNext")["active"], next);
  EXPECT_EQ(uidump::Control(dump, "GameOverPanel", "btnReStart")["active"], !next);
  EXPECT_EQ(uidump::Control(dump, "GameOverPanel", "btnReturn")["active"], true);

  EXPECT_EQ(eng::Time::timeScale(), 0);
  float frozen = eng::Time::time();
  app.Frames(10);
  EXPECT_EQ(eng::Time::time(), frozen) << "game time stands still under the result";

  ASSERT_TRUE(app.RunUntil([] { return eng::Time::frameCount() > kTapFrame + 2; }, 60));
  dump = app.App().StateDump();
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_EQ(uidump::PanelState(dump, "GameOverPanel"), "hidden");
  EXPECT_EQ(dump["soundsPlayed"], Json::array({"气泡_2"}));
  EXPECT_EQ(dump["levelId"], c.levelAfter);
  if (*c.cardAfter) {
    EXPECT_EQ(uidump::PanelState(dump, "LevelShowPanel"), "shown");
    EXPECT_EQ(dump["texts"]["txtLevel"], c.cardAfter);
    EXPECT_EQ(dump["music"]["clip"], *GameDataMgr::Instance()->sceneInfoDic.Find(c.levelAfter)->MusicRes);
  } else {
    EXPECT_EQ(dump["scene"], "MenuScene");
    EXPECT_EQ(uidump::PanelState(dump, "MenuPanel"), "shown");
    EXPECT_EQ(uidump::PanelState(dump, "LevelShowPanel"), "none");
  }
  // The stand-in cat carries no tag: whatever cat is found now belongs to the new scene.
  PlayerObject* cat = LevelDataMgr::Instance()->Player();
  EXPECT_TRUE(!cat || cat->object().tag() == "Player") << "the old cat is forgotten";

  // The next result reuses the same copy and stops time again.
  app.Frames(5);
  PlaceCat();
  ShowResult(false);
  EXPECT_EQ(eng::Time::timeScale(), 0);
  dump = app.App().StateDump();
  EXPECT_EQ(uidump::Controls(dump, "GameOverPanel", "txtTime").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ResultPanel,
                         ::testing::Values(ResultCase{1, true, "btnNext", 2, "第2难"}, ResultCase{1, false, "btnReStart", 1, "第1难"},
                                           ResultCase{2, true, "btnReStart", 2, "第2难"}, ResultCase{1, false, "btnReturn", 1, ""}),
                         [](const ::testing::TestParamInfo<ResultCase>& info) {
                           return "Level" + std::to_string(info.param.level) + (info.param.win ? "Won" : "Lost") + "Then" +
                                  std::string(info.param.tap).substr(3);
                         });
