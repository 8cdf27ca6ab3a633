// urgecat-autoplay OUT [--screens FILE] [--react] [game options]: plays the game headless with a simple
// player and writes its input to OUT as a replay script, and with --screens the frames that
// show each screen ("frame name" lines; scripts/run photographs them). Without --start-level it plays a first launch through
// to the menu after the closing story; with it, that level until it is won. Without
// --data-dir it plays on a fresh, temporary data folder. Used to re-record tests/e2e after
// the levels, the physics or the HUD change. --react plays one try as a first-time player: it
// sees only the screen and its hand lands 200 ms (+-50 ms, from --seed) after its eye; the
// last line tells whether it won and the meter (scripts/react-table plays every level so).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AutoPlayer.hpp"
#include "engine/app/App.hpp"
#include "engine/app/CommandLine.hpp"
#include "engine/time/Time.hpp"

namespace {

constexpr long kDefaultFrameLimit = 60 * 60 * 20;

int fail(const std::string& why) {
  std::fprintf(stderr, "urgecat-autoplay: %s\n", why.c_str());
  return 2;
}

template <class Items, class Line>
bool writeLines(const std::string& path, const Items& items, Line line) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const auto& item : items) out << line(item) << '\n';
  out.flush();
  return static_cast<bool>(out);
}

// A slow hand's input lands later than the card taps made at once: a script is read in order.
std::vector<eng::ScriptEvent> InFrameOrder(std::vector<eng::ScriptEvent> events) {
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
  return events;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '-') return fail("usage: urgecat-autoplay OUT [urgecat options]");
  std::string out = argv[1];
  std::string screensOut;
  bool react = false;
  eng::AppConfig config;
  std::string error;
  std::vector<const char*> args{argv[0]};
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) == "--screens") {
      if (++i == argc) return fail("--screens: a file name is missing");
      screensOut = argv[i];
    } else if (std::string(argv[i]) == "--react") {
      react = true;
    } else {
      args.push_back(argv[i]);
    }
  }
  if (!eng::ParseCommandLine(static_cast<int>(args.size()), args.data(), config, error)) return fail(error);
  if (!config.script.empty()) return fail("--script: the player makes its own input");
  config.headless = true;
  if (config.assetsDir.empty()) config.assetsDir = URGECAT_DEFAULT_ASSETS;
  long limit = config.frames >= 0 ? config.frames : kDefaultFrameLimit;
  config.frames = -1;

  std::filesystem::path scratch;
  if (config.dataDir.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "urgecat-autoplay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return fail("cannot make a temporary data folder");
    scratch = pattern;
    config.dataDir = scratch.string();
  }

  AutoPlayer player(config.startLevel ? AutoPlayer::Goal::FirstWin : AutoPlayer::Goal::Menu,
                    {config.windowWidth / 2.0f, config.windowHeight / 2.0f},
                    react ? AutoPlayer::Hands{0.2f, 0.05f, config.seed} : AutoPlayer::Hands{});
  int fixedFps = config.fps;
  eng::Module pilot;
  pilot.name = "autoplay";
  pilot.pollEvents = [&](eng::Engine&, long frame) {
    int fps = fixedFps > 0 ? fixedFps : eng::Application::targetFrameRate();
    player.Frame(frame, static_cast<float>(fps > 0 ? fps : 60));
    return true;
  };
  eng::modules::Add(std::move(pilot));

  int status = 0;
  {
    eng::App app(config);
    if (!app.Init(error)) return fail(error);
    while (!player.finished() && app.frame() < limit && app.Step()) {
    }
    for (const auto& line : player.story()) std::printf("%s\n", line.c_str());
    if (!player.finished()) {
      std::printf("gave up at frame %ld\n", app.frame());
      status = 1;
    } else if (!writeLines(out, InFrameOrder(player.script()),
                           [](const eng::ScriptEvent& e) { return eng::FormatScriptEvent(e); })) {
      status = fail("cannot write " + out);
    } else if (!screensOut.empty() && !writeLines(screensOut, player.screens(), [](const AutoPlayer::Screen& s) {
                 return std::to_string(s.frame) + " " + s.name;
               })) {
      status = fail("cannot write " + screensOut);
    } else {
      std::printf("wrote %zu events to %s\n", player.script().size(), out.c_str());
    }
    app.Shutdown();
  }
  if (!scratch.empty()) std::filesystem::remove_all(scratch);
  return status;
}
