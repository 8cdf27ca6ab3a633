// A real window under a virtual X server: a mouse click on a menu button reaches the panel.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "support/TempDir.hpp"

namespace {

bool haveTool(const char* name) { return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0; }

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
  std::string game = env + URGECAT_BINARY + std::string(" --frames 360 --window 1280x720 --data-dir ") + (dir / "data").string() +
                     " --dump-state " + (dir / "state.json").string() + " >" + (dir / "game.log").string() + " 2>&1 &";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // let the X server come up
  ASSERT_EQ(std::system(game.c_str()), 0);
  // Wait for the window, give the menu a moment to load, click the level-list button.
  std::string click =
      env + "xdotool search --sync --name urgecat >/dev/null && sleep 1 && " + env + "xdotool mousemove 640 380 click 1";
  int clicked = std::system(click.c_str());
  // The game quits by itself after its frames; wait for its dump.
  for (int i = 0; i < 200 && !dir.Exists("state.json"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::system(("kill $(cat " + (dir / "xvfb.pid").string() + ") 2>/dev/null").c_str());
  ASSERT_EQ(clicked, 0);
  auto text = dir.Read("state.json");
  ASSERT_TRUE(text) << "no state dump; log:\n" << dir.Read("game.log").value_or("");
  auto state = nlohmann::json::parse(*text);
  EXPECT_EQ(state["panels"]["MenuPanel"], "hidden");
  EXPECT_TRUE(state["panels"].contains("LevelChoosePanel"));
  EXPECT_EQ(state["soundsPlayed"], nlohmann::json::array({"气泡_2"}));
}
