// A real window under a virtual X server: a mouse click on a menu button reaches the panel.
// Every wait polls with a deadline: for the X server, the window, and the menu (the game's own
// state dump of an early frame says when it shows).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/VirtualScreen.hpp"

namespace {

// The dump in `file` once the game has written all of it (it writes in place); null before.
nlohmann::json dumped(const TempDir& dir, const char* file) {
  auto text = dir.Read(file);
  auto state = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  return state.is_object() ? state : nlohmann::json();
}

}  // namespace

TEST(WindowClick, AClickOnTheMenuButtonPlaysTheButtonSound) {
  if (!HaveTool("Xvfb") || !HaveTool("xdotool")) GTEST_SKIP() << "Xvfb or xdotool not installed";
  VirtualScreen screen("1280x720x24");
  ASSERT_TRUE(screen.up()) << "the X server did not come up";
  const TempDir& dir = screen.dir;
  dir.Write("data/PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
  screen.Background(std::string(URGECAT_BINARY) + " --frames 360 --window 1280x720 --data-dir " + (dir / "data").string() +
                    " --dump-state 90:" + (dir / "menu.json").string() + " --dump-state " + (dir / "state.json").string() +
                    " >" + (dir / "game.log").string() + " 2>&1");
  // The window, then the menu on it; then a click on the level-list button.
  const bool window = screen.WaitForWindow("urgecat", std::chrono::seconds(60));
  const bool menu = window && WaitFor([&] { return !dumped(dir, "menu.json").is_null(); }, std::chrono::seconds(60));
  const bool menuShown = menu && dumped(dir, "menu.json")["panels"].value("MenuPanel", "") == "shown";
  int clicked = menuShown ? screen.Run("xdotool mousemove 640 380 click 1") : -1;
  // The game quits by itself after its frames; wait for its dump.
  WaitFor([&] { return !dumped(dir, "state.json").is_null(); }, std::chrono::seconds(60));
  ASSERT_TRUE(window) << "no window; log:\n" << dir.Read("game.log").value_or("");
  ASSERT_TRUE(menuShown) << "the menu was not up by frame 90; log:\n" << dir.Read("game.log").value_or("");
  ASSERT_EQ(clicked, 0);
  auto text = dir.Read("state.json");
  ASSERT_TRUE(text) << "no state dump; log:\n" << dir.Read("game.log").value_or("");
  auto state = nlohmann::json::parse(*text);
  EXPECT_EQ(state["panels"]["MenuPanel"], "hidden");
  EXPECT_TRUE(state["panels"].contains("LevelChoosePanel"));
  EXPECT_EQ(state["soundsPlayed"], nlohmann::json::array({"气泡_2"}));
}
