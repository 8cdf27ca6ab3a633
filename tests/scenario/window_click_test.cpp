// A real window under a virtual X server: a mouse click on a menu button reaches the panel.
// Every wait polls with a deadline: for the X server, the window, and the menu (the game's own
// state dump of an early frame says when it shows).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "support/TempDir.hpp"

namespace {

bool haveTool(const char* name) { return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0; }

// Polls `done` every 50 ms until it holds or `limit` has passed; whether it held.
template <class Done>
bool waitFor(Done done, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

bool menuShownIn(const TempDir& dir, const char* file) {
  auto text = dir.Read(file);
  if (!text) return false;
  auto state = nlohmann::json::parse(*text, nullptr, false);
  return state.is_object() && state["panels"].value("MenuPanel", "") == "shown";
}

}  // namespace

TEST(WindowClick, AClickOnTheMenuButtonPlaysTheButtonSound) {
  if (!haveTool("Xvfb") || !haveTool("xdotool")) GTEST_SKIP() << "Xvfb or xdotool not installed";
  TempDir dir;
  dir.Write("data/PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
  // A display number of our own so parallel runs do not meet.
  std::string display = ":" + std::to_string(90 + (getpid() % 800));
  std::string xvfb = "Xvfb " + display + " -screen 0 1280x720x24 >/dev/null 2>&1 & echo $! > " + (dir / "xvfb.pid").string();
  ASSERT_EQ(std::system(xvfb.c_str()), 0);
  std::string env = "DISPLAY=" + display + " SDL_AUDIODRIVER=dummy ";
  auto stopX = [&] { std::system(("kill $(cat " + (dir / "xvfb.pid").string() + ") 2>/dev/null").c_str()); };
  const bool xUp = waitFor([&] { return std::system((env + "xdotool getmouselocation >/dev/null 2>&1").c_str()) == 0; },
                           std::chrono::seconds(20));
  if (!xUp) stopX();
  ASSERT_TRUE(xUp) << "the X server did not come up";
  std::string game = env + URGECAT_BINARY + std::string(" --frames 360 --window 1280x720 --data-dir ") + (dir / "data").string() +
                     " --dump-state 90:" + (dir / "menu.json").string() + " --dump-state " + (dir / "state.json").string() + " >" +
                     (dir / "game.log").string() + " 2>&1 &";
  ASSERT_EQ(std::system(game.c_str()), 0);
  // The window, then the menu on it; then a click on the level-list button.
  const bool window = waitFor([&] { return std::system((env + "xdotool search --name urgecat >/dev/null 2>&1").c_str()) == 0; },
                              std::chrono::seconds(30));
  const bool menu = window && waitFor([&] { return dir.Exists("menu.json"); }, std::chrono::seconds(30));
  const bool menuShown = menu && menuShownIn(dir, "menu.json");
  int clicked = menuShown ? std::system((env + "xdotool mousemove 640 380 click 1").c_str()) : -1;
  // The game quits by itself after its frames; wait for its dump.
  waitFor([&] { return dir.Exists("state.json"); }, std::chrono::seconds(30));
  stopX();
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
