// In a real window (virtual X server): a first launch speaks the system's language, and F11
// and Alt+Enter switch full screen while the game runs, saved with the settings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "support/TempDir.hpp"

namespace {

bool haveTool(const char* name) { return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0; }

struct VirtualScreen {
  TempDir dir;
  std::string display = std::to_string(90 + (getpid() % 800)).insert(0, 1, ':');  // in steps: GCC 12 warns wrongly on ":" + ...
  VirtualScreen() {
    std::string xvfb = "Xvfb " + display + " -screen 0 1920x1080x24 >/dev/null 2>&1 & echo $! > " + (dir / "xvfb.pid").string();
    EXPECT_EQ(std::system(xvfb.c_str()), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // let the X server come up
  }
  ~VirtualScreen() { Kill("xvfb.pid"); }
  // Ends the process whose id this test wrote to `pidFile`.
  void Kill(const char* pidFile) const {
    [[maybe_unused]] int rc = std::system(("kill $(cat " + (dir / pidFile).string() + ") 2>/dev/null").c_str());
  }
  // The game in a window, with `env` before it; in the background when `wait` is false.
  int Run(const std::string& env, const std::filesystem::path& data, const std::string& args, bool wait = true) {
    std::string cmd = "DISPLAY=" + display + " SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software " + env + " " + URGECAT_BINARY +
                      " --data-dir " + data.string() + " " + args + " >/dev/null 2>&1" +
                      (wait ? "" : " & echo $! > " + (dir / "game.pid").string());
    return std::system(cmd.c_str());
  }
  void Key(const char* keys) { EXPECT_EQ(std::system(("DISPLAY=" + display + " xdotool key " + keys).c_str()), 0) << keys; }
};

nlohmann::json Read(const std::optional<std::string>& text) {
  return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}

}  // namespace

TEST(WindowSettings, AFirstLaunchSpeaksTheSystemsLanguage) {
  if (!haveTool("Xvfb")) GTEST_SKIP() << "Xvfb not installed";
  VirtualScreen screen;
  const std::pair<const char*, const char*> cases[] = {
      {"en_US.UTF-8", "Tap to speed up"}, {"zh_CN.UTF-8", "点击屏幕可快进"}, {"de_DE.UTF-8", "Tap to speed up"}};
  for (const auto& [locale, tip] : cases) {
    std::filesystem::path data = screen.dir / locale;
    EXPECT_EQ(screen.Run(std::string("LC_ALL= LC_MESSAGES= LANG=") + locale, data,
                         "--frames 20 --dump-state " + (data / "state.json").string()),
              0)
        << locale;
    nlohmann::json state = Read(screen.dir.Read(std::string(locale) + "/state.json"));
    EXPECT_EQ(state["texts"].value("txtTip", ""), tip) << locale;
    nlohmann::json saved = Read(screen.dir.Read(std::string(locale) + "/GameSettings.json"));
    EXPECT_EQ(saved.value("Language", ""), std::string(locale).starts_with("zh") ? "zh" : "en") << "kept for later launches";
  }
  // A saved choice wins over the system's language.
  std::filesystem::path data = screen.dir / "chosen";
  screen.dir.Write("chosen/GameSettings.json", R"({"Language":"zh"})");
  EXPECT_EQ(screen.Run("LC_ALL= LANG=en_US.UTF-8", data, "--frames 20 --dump-state " + (data / "state.json").string()), 0);
  EXPECT_EQ(Read(screen.dir.Read("chosen/state.json"))["texts"].value("txtTip", ""), "点击屏幕可快进");
}

TEST(WindowSettings, F11AndAltEnterSwitchFullScreenWhilePlaying) {
  if (!haveTool("Xvfb") || !haveTool("xdotool")) GTEST_SKIP() << "Xvfb or xdotool not installed";
  VirtualScreen screen;
  std::filesystem::path data = screen.dir / "data";
  screen.dir.Write("data/PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
  screen.Run("", data, "--frames 1800 --start-level 1", false);
  auto savedFullScreen = [&](bool want) {
    for (int i = 0; i < 200; ++i) {
      nlohmann::json saved = Read(screen.dir.Read("data/GameSettings.json"));
      if (saved.is_object() && saved.value("FullScreen", !want) == want) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  };
  ASSERT_TRUE(savedFullScreen(false)) << "the game started in a window";
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  screen.Key("F11");
  EXPECT_TRUE(savedFullScreen(true)) << "F11 fills the screen";
  screen.Key("alt+Return");
  EXPECT_TRUE(savedFullScreen(false)) << "Alt+Enter goes back to the window";
  screen.Key("alt+Return");
  EXPECT_TRUE(savedFullScreen(true)) << "and Alt+Enter fills it again";
  screen.Kill("game.pid");
}
