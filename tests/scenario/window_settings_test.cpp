// In a real window (virtual X server): a first launch speaks the system's language, and F11
// and Alt+Enter switch full screen while the game runs, saved with the settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/VirtualScreen.hpp"

namespace {

// The game in a window on `screen`, software-rendered, with `env` before it.
std::string Game(const std::string& env, const std::filesystem::path& data, const std::string& args) {
  return "SDL_RENDER_DRIVER=software " + env + " " + URGECAT_BINARY + " --data-dir " + data.string() + " " + args +
         " >/dev/null 2>&1";
}

nlohmann::json Read(const std::optional<std::string>& text) {
  return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}

}  // namespace

TEST(WindowSettings, AFirstLaunchSpeaksTheSystemsLanguage) {
  if (!HaveTool("Xvfb")) GTEST_SKIP() << "Xvfb not installed";
  VirtualScreen screen("1920x1080x24");
  ASSERT_TRUE(screen.up()) << "the X server did not come up";
  const std::pair<const char*, const char*> cases[] = {
      {"en_US.UTF-8", "Tap to speed up"}, {"zh_CN.UTF-8", "点击屏幕可快进"}, {"de_DE.UTF-8", "Tap to speed up"}};
  for (const auto& [locale, tip] : cases) {
    std::filesystem::path data = screen.dir / locale;
    EXPECT_EQ(screen.Run(Game(std::string("LC_ALL= LC_MESSAGES= LANG=") + locale, data,
                              "--frames 20 --dump-state " + (data / "state.json").string())),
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
  EXPECT_EQ(screen.Run(Game("LC_ALL= LANG=en_US.UTF-8", data, "--frames 20 --dump-state " + (data / "state.json").string())), 0);
  EXPECT_EQ(Read(screen.dir.Read("chosen/state.json"))["texts"].value("txtTip", ""), "点击屏幕可快进");
}

TEST(WindowSettings, F11AndAltEnterSwitchFullScreenWhilePlaying) {
  if (!HaveTool("Xvfb") || !HaveTool("xdotool")) GTEST_SKIP() << "Xvfb or xdotool not installed";
  VirtualScreen screen("1920x1080x24");
  ASSERT_TRUE(screen.up()) << "the X server did not come up";
  std::filesystem::path data = screen.dir / "data";
  screen.dir.Write("data/PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
  // Frames enough that the game outlasts the test on a loaded machine; the screen stops it.
  screen.Background(Game("", data, "--frames 100000 --start-level 1"));
  auto savedFullScreen = [&](bool want) {
    return WaitFor(
        [&] {
          nlohmann::json saved = Read(screen.dir.Read("data/GameSettings.json"));
          return saved.is_object() && saved.value("FullScreen", !want) == want;
        },
        std::chrono::seconds(30));
  };
  auto key = [&](const char* keys) { EXPECT_EQ(screen.Run(std::string("xdotool key ") + keys), 0) << keys; };
  ASSERT_TRUE(savedFullScreen(false)) << "the game started in a window";
  // Keys go to the window under the pointer (no window manager): wait until it is mapped.
  ASSERT_TRUE(screen.WaitForWindow("urgecat", std::chrono::seconds(30)));
  key("F11");
  EXPECT_TRUE(savedFullScreen(true)) << "F11 fills the screen";
  key("alt+Return");
  EXPECT_TRUE(savedFullScreen(false)) << "Alt+Enter goes back to the window";
  key("alt+Return");
  EXPECT_TRUE(savedFullScreen(true)) << "and Alt+Enter fills it again";
}
