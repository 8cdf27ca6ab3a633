// A result card takes no input meant for the level: jump held and tapped, by key and on the
// control, all the way into the goal and on while the card comes up, leaves the win card and
// its meter on screen; once it has been up a moment, a fresh press answers it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/app/App.hpp"
#include "engine/input/Input.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/UiScripting.hpp"
#include "input/Commands.hpp"
#include "input/InputMediator.hpp"
#include "levels_fixture.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"
#include "objects/items/EndToiletObject.hpp"
#include "support/UiDump.hpp"

using levels_test::Level;
using levels_test::PanelState;

namespace {

// Runs the test's own input at the start of every frame, after the frame's input is read, as
// a player's fingers and keys come in.
std::function<void()>& perFrameInput() {
  static std::function<void()> f;
  return f;
}

void installInput() {
  eng::Module m;
  m.name = "test input";
  m.beginFrame = [](eng::Engine&) {
    if (perFrameInput()) perFrameInput()();
  };
  eng::modules::Add(std::move(m));
}

}  // namespace

TEST(ResultCard, JumpHeldAndTappedIntoTheGoalLeavesTheWinCardUpUntilAFreshPressAfterAMoment) {
  installInput();
  Level level(1);
  level.Start();
  ASSERT_TRUE(level.WalkIntoTheGoalFrom(2.5f));

  // Space held on and off and the jump control tapped, every few frames.
  long tick = 0;
  perFrameInput() = [&] {
    ++tick;
    if (tick % 6 == 0) eng::Input::SetKey("space", true);
    if (tick % 6 == 3) eng::Input::SetKey("space", false);
    if (tick % 4 == 0) eng::UiScripting::Press("btnJump", true);
    if (tick % 4 == 1) eng::UiScripting::Press("btnJump", false);
  };
  ASSERT_TRUE(level.RunUntil([] { return PanelState("GameOverPanel") == "shown"; }, 300)) << "the cat reached the goal";
  const int level1 = LevelDataMgr::Instance()->CurLevelId();
  float shownAt = eng::Time::unscaledTime();
  level.RunUntil([&] { return eng::Time::unscaledTime() - shownAt > 0.45f; }, 60);
  auto dump = level.App().StateDump();
  EXPECT_EQ(PanelState("GameOverPanel"), "shown") << "the level's presses do not take the card";
  EXPECT_EQ(LevelDataMgr::Instance()->CurLevelId(), level1);
  EXPECT_EQ(uidump::Control(dump, "GameOverPanel", "txtWinHeading")["active"], true);
  EXPECT_EQ(dump["texts"]["txtTime"].get<std::string>().rfind("柿意值消耗:", 0), 0u) << "with its meter";

  // Everything let go; then one fresh press of space, past the moment.
  perFrameInput() = [] {
    eng::Input::SetKey("space", false);
    eng::UiScripting::Press("btnJump", false);
  };
  level.RunUntil([&] { return eng::Time::unscaledTime() - shownAt > 0.6f; }, 60);
  EXPECT_EQ(PanelState("GameOverPanel"), "shown");
  bool pressed = false;
  perFrameInput() = [&] {
    if (!pressed) eng::Input::SetKey("space", true);
    pressed = true;
  };
  ASSERT_TRUE(level.RunUntil([] { return PanelState("GameOverPanel") == "hidden"; }, 10)) << "a fresh press answers the card";
  EXPECT_EQ(LevelDataMgr::Instance()->CurLevelId(), level1 + 1) << "on to the next level";
  perFrameInput() = {};
}

TEST(ResultCard, ATapOnItsButtonSoonAfterItAppearsDoesNothingAndOneLaterDoes) {
  installInput();
  Level level(1);
  level.Start();
  ASSERT_TRUE(level.RunUntil([] { return PanelState("GamePanel") == "shown"; }, 900));
  // The cat's meter runs full: the failure card.
  LevelDataMgr::Instance()->Player()->AddValue(1e6f);
  ASSERT_TRUE(level.RunUntil([] { return PanelState("GameOverPanel") == "shown"; }, 600));
  long frames = 0;
  // A finger put down on "重新开始" at once and lifted after the moment: it began too early.
  perFrameInput() = [&] {
    ++frames;
    if (frames == 1) eng::UiScripting::Press("btnReStart", true);
    if (frames == 40) eng::UiScripting::Press("btnReStart", false);
  };
  level.Frames(45);
  EXPECT_EQ(PanelState("GameOverPanel"), "shown");
  perFrameInput() = [&] {
    ++frames;
    if (frames == 50) eng::UiScripting::Press("btnReStart", true);
    if (frames == 51) eng::UiScripting::Press("btnReStart", false);
  };
  ASSERT_TRUE(level.RunUntil([] { return PanelState("GameOverPanel") == "hidden"; }, 20)) << "a tap later restarts";
  EXPECT_EQ(PanelState("LevelShowPanel"), "shown");
  perFrameInput() = {};
}
