// The result panel headless: opened the way the end toilet and the cat's death open it, read
// as the player sees it, left by a scripted tap on each of its buttons; a broken level table;
// the menu reached from the pause while a restart's title card still shows.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/GameDataMgr.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"
#include "support/HeadlessApp.hpp"
#include "support/ShippedLevels.hpp"
#include "support/UiDump.hpp"
#include "ui/GameOverPanel.hpp"
#include "ui/GamePanel.hpp"

namespace {

using uidump::Json;

// The tap has to come after the checks of the open panel. Those take 3 frames, up to 20 until the
// panel is shown and 10 with time frozen, 33 at most, so 40 leaves a little room. Longer waits in
// the test need a later tap.
constexpr int kTapFrame = 40;
// The last level: won, it offers no next level.
const int kLast = shipped_levels::Ids().back();

struct ResultCase {
  int level;
  bool win;
  const char* tap;
  // After the tap: the current level, and the title card's level line ("" when the menu
  // comes instead).
  int levelAfter;
  // An empty string also selects the branch of the test that expects the menu.
  std::string cardAfter;
};

void PrintTo(const ResultCase& c, std::ostream* os) { *os << "level " << c.level << (c.win ? " won, " : " lost, ") << c.tap; }

// Shared by the tests of this file. After app.Start the order is: choose the level, place a cat,
// show the result. The panel reads both the level and the cat's spent value, so neither may come
// later.
class ResultStage : public ::testing::Test {
 protected:
  HeadlessApp app;
  // Filled by the callback in ShowResult and null until then.
  GameOverPanel* panel = nullptr;

  // A cat that has spent 57.9 of the level's 100.
  void PlaceCat() {
    eng::SceneObject* cat = eng::World::Get().CreateObject("Cat");
    // Switched off before the component is added, so that no player logic runs on this bare
    // object.
    cat->SetActive(false);  // only its urge value is read
    PlayerObject* player = cat->AddComponent<PlayerObject>();
    // The fraction is there on purpose: rounding would give 58, while the panel is expected to
    // show 57.
    player->CurValue = 57.9f;
    LevelDataMgr::Instance()->SetPlayer(player);
  }
  void ShowResult(bool win) {
    // The panel is filled in the callback of its showing, with the view for a win or a loss chosen
    // there.
    UIMgr::Instance()->ShowPanel<GameOverPanel>(E_UILayer::Top, [this, win](GameOverPanel* p) {
      panel = p;
      p->UpdateInfo(win);
    });
    // Fails when the panel is not shown within 20 frames. As an ASSERT in a helper it ends only
    // ShowResult, and the test itself goes on.
    ASSERT_TRUE(app.RunUntil([&] { return uidump::PanelState(app.App().StateDump(), "GameOverPanel") == "shown"; }, 20));
  }
};

class ResultPanel : public ResultStage, public ::testing::WithParamInterface<ResultCase> {};

}  // namespace

TEST_P(ResultPanel, ShowsTheLevelsTextsAndTheSpentValueFreezesTimeAndEveryButtonLetsItRunAgain) {
  const ResultCase& c = GetParam();
  app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false,"UnLockLevel":{"0":true,"1":true,"2":true}})");
  app.Config().script = (app.DataFolder() / "input.jsonl").string();
  app.Stored("input.jsonl", "{\"at\":" + std::to_string(kTapFrame) + ",\"tap\":\"" + c.tap + "\"}\n");
  app.Start();
  app.Frames(3);
  LevelDataMgr::Instance()->SetLevelId(c.level);
  // The HUD is opened first so that the checks after the tap can tell whether the way taken leaves
  // it or hides it.
  UIMgr::Instance()->ShowPanel<GamePanel>(E_UILayer::Middle);
  PlaceCat();
  ShowResult(c.win);

  const SceneInfo& info = *GameDataMgr::Instance()->sceneInfoDic.Find(c.level);
  auto dump = app.App().StateDump();
  EXPECT_EQ(dump["texts"]["txtTime"], "柿意值消耗:57") << "the fraction is dropped";
  EXPECT_EQ(dump["texts"]["txtDp"], *info.Dp);
  EXPECT_EQ(dump["texts"]["txtOverDp"], c.win ? *info.WinDp : *info.FailDp);
  // Worked out from the table and not stored in the case. For the last level the lookup finds no
  // next level, so even a win offers the restart.
  bool next = c.win && GameDataMgr::Instance()->sceneInfoDic.Find(info.NextId) != nullptr;  // a next level that exists
  // Next and restart exclude each other: one of the two is active in each view, while return is
  // there in both.
  EXPECT_EQ(uidump::Control(dump, "GameOverPanel", "btnNext")["active"], next);
  EXPECT_EQ(uidump::Control(dump, "GameOverPanel", "btnReStart")["active"], !next);
  EXPECT_EQ(uidump::Control(dump, "GameOverPanel", "btnReturn")["active"], true);
  // Each view has its own heading, picture and colours.
  EXPECT_EQ(uidump::Control(dump, "GameOverPanel", "txtWinHeading")["active"], c.win);
  EXPECT_EQ(uidump::Control(dump, "GameOverPanel", "txtFailHeading")["active"], !c.win);
  EXPECT_EQ(uidump::Control(dump, "GameOverPanel", "imgWinFace")["active"], c.win);
  EXPECT_EQ(uidump::Control(dump, "GameOverPanel", "imgFailFace")["active"], !c.win);
  // Both views share one header image, so its sprite is compared instead of a separate control
  // being looked up.
  EXPECT_EQ(eng::World::Get().Find("imgHeader")->GetComponent<eng::Image>()->sprite,
            c.win ? "Art/UI/panel_header" : "Art/UI/panel_header_slate");

  EXPECT_EQ(eng::Time::timeScale(), 0);
  float frozen = eng::Time::time();
  app.Frames(10);
  // Frames are still counted while game time stands still. That is why the scripted tap can arrive
  // and why the wait below looks at frameCount.
  EXPECT_EQ(eng::Time::time(), frozen) << "game time stands still under the result";

  // Lets two frames pass after the tap, so the button's work is done before the state is read.
  ASSERT_TRUE(app.RunUntil([] { return eng::Time::frameCount() > kTapFrame + 2; }, 60));
  dump = app.App().StateDump();
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_EQ(uidump::PanelState(dump, "GameOverPanel"), "hidden");
  // One click for one tap; showing the result has added no sound of this kind.
  EXPECT_EQ(dump["soundsPlayed"], Json::array({"气泡_2"}));
  EXPECT_EQ(dump["levelId"], c.levelAfter);
  EXPECT_EQ(uidump::PanelState(dump, "GamePanel"), !c.cardAfter.empty() ? "shown" : "hidden")
      << "the HUD stays beneath the title card; the way to the menu hides it";
  if (!c.cardAfter.empty()) {
    EXPECT_EQ(uidump::PanelState(dump, "LevelShowPanel"), "shown");
    EXPECT_EQ(dump["texts"]["txtLevel"], c.cardAfter);
    // The music is looked up by the level expected after the tap, so going on from level 1 must
    // also change to level 2's clip.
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
  // A new cat is needed, because leaving the result has made the game forget the first one.
  PlaceCat();
  ShowResult(false);
  EXPECT_EQ(eng::Time::timeScale(), 0);
  dump = app.App().StateDump();
  // A second copy of the panel would bring a second txtTime.
  EXPECT_EQ(uidump::Controls(dump, "GameOverPanel", "txtTime").size(), 1u);
}

// Four ways out: on to level 2 after a win, a restart after a loss, a restart after winning the
// last level, and back to the menu. On the way to the menu the level id stays 1.
INSTANTIATE_TEST_SUITE_P(Buttons, ResultPanel,
                         ::testing::Values(ResultCase{1, true, "btnNext", 2, "第2难"},
                                           ResultCase{1, false, "btnReStart", 1, "第1难"},
                                           ResultCase{kLast, true, "btnReStart", kLast, "第" + std::to_string(kLast) + "难"},
                                           ResultCase{1, false, "btnReturn", 1, ""}),
                         [](const ::testing::TestParamInfo<ResultCase>& info) {
                           // Dropping the first three letters turns btnNext into Next, so the
                           // first case is called Level1WonThenNext. GoogleTest requires these
                           // names to be unique and made of letters and digits.
                           return "Level" + std::to_string(info.param.level) + (info.param.win ? "Won" : "Lost") + "Then" +
                                  std::string(info.param.tap).substr(3);
                         });

namespace {

// A level table broken by its author, seen on the result of level 1.
struct BrokenCase {
  const char* name;
  // Run by the test once the app has loaded the table, so it changes only the copy in memory.
  std::function<void()> breakTable;
  const char* spentLine;
  bool nextOffered;
  const char* error;  // "" when nothing is wrong with the way on
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// Gives a reference into the loaded table, so writing to it changes what the game reads next. The
// id must exist.
SceneInfo& level(int id) { return *GameDataMgr::Instance()->sceneInfoDic.Find(id); }

class BrokenTable : public ResultStage, public ::testing::WithParamInterface<BrokenCase> {};

}  // namespace

TEST_P(BrokenTable, TheWinViewOffersOnlyWaysThatLeadSomewhereAndTheSpentLineStaysReadable) {
  const BrokenCase& c = GetParam();
  app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
  app.Start();
  app.Frames(3);
  // After Start, which loads the table, and before the result is shown, which decides from it
  // which buttons to offer.
  c.breakTable();
  LevelDataMgr::Instance()->SetLevelId(1);
  PlaceCat();
  ShowResult(true);

  auto dump = app.App().StateDump();
  EXPECT_EQ(dump["texts"]["txtTime"], c.spentLine);
  EXPECT_EQ(uidump::Control(dump, "GameOverPanel", "btnNext")["active"], c.nextOffered);
  EXPECT_EQ(uidump::Control(dump, "GameOverPanel", "btnReStart")["active"], !c.nextOffered);
  // An empty text means that no log line is expected, so the search is left out.
  if (*c.error) {
    EXPECT_TRUE(app.Log().Contains(c.error)) << c.error;
  }
  // The rest presses a button that should lead nowhere, which makes no sense when the next level
  // is really on offer.
  if (c.nextOffered) return;

  // Pressed all the same (it is hidden), the next-level button moves nothing.
  ASSERT_NE(panel, nullptr);
  // Calls the button's handler directly, because a hidden button is not on screen to be tapped.
  // The handler must therefore refuse by itself and not rely on being hidden.
  panel->GetControl<eng::Button>("btnNext")->onClick.Invoke();
  app.Frames(3);
  dump = app.App().StateDump();
  EXPECT_EQ(dump["levelId"], 1);
  EXPECT_EQ(dump["scene"], "MenuScene");
  EXPECT_EQ(uidump::PanelState(dump, "GameOverPanel"), "shown");
  EXPECT_EQ(uidump::PanelState(dump, "LevelShowPanel"), "none");
  // Time is still stopped, so the refused press has not half closed the result.
  EXPECT_EQ(eng::Time::timeScale(), 0);
}

// The first two cases break the way on at different places: level 1 names a level that is not in
// the table, or level 2 exists but its scene does not. In the third only the number suffers: with
// a maximum of 0 the line reads 0 instead of 57, and level 2 is still offered.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenTable,
                         ::testing::Values(BrokenCase{"NextLevelMissing", [] { level(1).NextId = 42; }, "柿意值消耗:57", false,
                                                      "level 1 names the next level 42, which is not in the level table"},
                                           BrokenCase{"NextSceneUnknown", [] { level(2).Name = "Nowhere"; }, "柿意值消耗:57",
                                                      false, "level 2: its scene 'Nowhere' is not among the game's scenes"},
                                           BrokenCase{"ZeroMaximum", [] { level(1).ShiYiValue = 0; }, "柿意值消耗:0", true, ""}),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// Follows a card whose normal end would bring up the HUD, and checks that leaving for the menu
// cancels this.
TEST_F(ResultStage, LeavingForTheMenuWhileTheCardOfARestartStillShowsTakesTheCardAlongAndNoHudFollows) {
  app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
  app.Config().script = (app.DataFolder() / "input.jsonl").string();
  // Restart at 40 brings the card, the tap at 60 opens the pause while the card is still up, and
  // the tap at 80 leaves from there. The pause has to fall within the card's time on screen.
  app.Stored("input.jsonl",
             "{\"at\":40,\"tap\":\"btnReStart\"}\n"
             "{\"at\":60,\"tap\":\"btnTemp\"}\n"
             "{\"at\":80,\"tap\":\"btnExit\"}\n");
  app.Start();
  app.Frames(3);
  LevelDataMgr::Instance()->SetLevelId(1);
  UIMgr::Instance()->ShowPanel<GamePanel>(E_UILayer::Middle);
  PlaceCat();
  ShowResult(false);
  // Frame 66 lies between the pause tap and the exit tap, so both panels can be seen together.
  ASSERT_TRUE(app.RunUntil([] { return eng::Time::frameCount() > 65; }, 100));
  auto dump = app.App().StateDump();
  ASSERT_EQ(uidump::PanelState(dump, "LevelShowPanel"), "shown");
  ASSERT_EQ(uidump::PanelState(dump, "GamePausePanel"), "shown") << "paused under the card";

  // Well past the card's own end.
  ASSERT_TRUE(app.RunUntil([] { return eng::Time::frameCount() > 80 + 60 * 4; }, 60 * 5));
  dump = app.App().StateDump();
  EXPECT_EQ(dump["scene"], "MenuScene");
  EXPECT_EQ(uidump::PanelState(dump, "MenuPanel"), "shown");
  EXPECT_EQ(uidump::PanelState(dump, "LevelShowPanel"), "hidden");
  EXPECT_EQ(uidump::PanelState(dump, "GamePanel"), "hidden") << "the card's end brings no HUD over the menu";
}
