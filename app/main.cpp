// urgecat: parses the command line, builds the App and runs it.
#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/app/App.hpp"
#include "engine/app/CommandLine.hpp"
#include "engine/audio/ClipCatalog.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>

#include "engine/assets/BrowserStorage.hpp"
#include "engine/assets/Folders.hpp"
#include "engine/text/TextSet.hpp"
#endif

namespace {

#ifndef URGECAT_SHARE_FROM_BIN
#define URGECAT_SHARE_FROM_BIN "../share/urgecat"
#endif

std::filesystem::path binaryFolder(const char* argv0) {
  std::error_code ec;
  auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv0, ec);
  return exe.parent_path();
}

// An installed game keeps its data in <prefix>/share/urgecat beside <prefix>/bin; empty when
// this binary is not installed so.
std::filesystem::path installedShare(const char* argv0) {
  std::error_code ec;
  auto share = (binaryFolder(argv0) / URGECAT_SHARE_FROM_BIN).lexically_normal();
  return std::filesystem::is_regular_file(share / "assets" / "project.json", ec) ? share : std::filesystem::path();
}

// Shipped assets: installed beside the binary, or an "assets" folder next to it, else the
// source tree it was built from.
std::string findAssets(const char* argv0, const std::filesystem::path& share) {
  std::error_code ec;
  if (!share.empty()) return (share / "assets").string();
  auto beside = binaryFolder(argv0) / "assets";
  if (std::filesystem::is_regular_file(beside / "project.json", ec)) return beside.string();
  return URGECAT_DEFAULT_ASSETS;
}

#ifdef __EMSCRIPTEN__
// In a browser the page drives the frames: each animation frame runs one Step, and nothing
// starts before the saves stored by an earlier visit are loaded.
struct BrowserGame {
  eng::AppConfig config;
  std::unique_ptr<eng::App> app;
  bool storageReady = false;
};
BrowserGame* browserGame = nullptr;

// Lets the page (and its tests) know the game stopped, with its exit status.
// The body is JavaScript, whose === clang-format would split.
// clang-format off
void ReportExit(int code) {
  EM_ASM({
    Module.gameExitCode = $0;
    if (typeof Module.onGameExit === 'function') Module.onGameExit($0);
  }, code);
}
// clang-format on

void StepInBrowser(void* arg) {
  auto& game = *static_cast<BrowserGame*>(arg);
  if (!game.storageReady) return;
  if (!game.app) {
    game.app = std::make_unique<eng::App>(game.config);
    std::string error;
    if (!game.app->Init(error)) {
      std::fprintf(stderr, "urgecat: %s\n", error.c_str());
      emscripten_cancel_main_loop();
      ReportExit(1);
      return;
    }
  }
  if (game.app->Step()) return;
  int code = game.app->Finish();
  game.app->Shutdown();
  emscripten_cancel_main_loop();
  ReportExit(code);
}

// The page gives the command line (Module.arguments, from its address) and resumes the audio
// that SDL opened before the first gesture (web/page.js).
int RunInBrowser(eng::AppConfig config) {
  // The page's file system: assets, sounds and replays are packed at these places.
  if (config.assetsDir.empty()) config.assetsDir = "/assets";
  eng::audio::SetGeneratedFolder("/generated");
  if (config.dataDir.empty()) config.dataDir = eng::folders::DefaultDataFolder().string();
  // The log stays out of the stored folder: it would be written to storage with every save.
  if (config.logFile.empty()) config.logFile = "/tmp/urgecat.log";
  // A replay plays at the fixed frame time of a headless run, so it plays as it does natively.
  if (!config.script.empty()) config.fixedFrameTime = true;
  browserGame = new BrowserGame{config, nullptr, false};  // lives as long as the page
  // Storage is refused before any save can say which language the player chose: the notice
  // speaks the browser's (which reaches SDL's preferred locales).
  eng::folders::SetAssetsFolder(config.assetsDir);
  eng::texts::SetLanguage(eng::texts::SystemLanguage());
  const std::string notice(eng::texts::Shown(eng::texts::PlayerText("本窗口不会保存进度")));
  eng::MountPersistentFolder(
      config.dataDir, [] { browserGame->storageReady = true; }, notice);
  // Never returns: main's frame is unwound, which is why the game lives on the heap.
  emscripten_set_main_loop_arg(StepInBrowser, browserGame, 0, true);
  return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Pictures come and go at the size of the screen: each is mapped on its own, so a freed one
  // returns its memory at once instead of staying in the heap for a later, smaller use.
  mallopt(M_MMAP_THRESHOLD, 256 << 10);
#endif
  eng::AppConfig config;
  std::string error;
  if (!eng::ParseCommandLine(argc, argv, config, error)) {
    if (error == "help") {
      std::fputs(eng::UsageText().c_str(), stdout);
      return 0;
    }
    std::fprintf(stderr, "urgecat: %s\n", error.c_str());
    return 2;
  }
  if (config.printVersion) {
    std::printf("urgecat %s\n", URGECAT_VERSION);
    return 0;
  }
#ifdef __EMSCRIPTEN__
  return RunInBrowser(config);
#endif
  std::filesystem::path share = installedShare(argv[0]);
  if (config.assetsDir.empty()) config.assetsDir = findAssets(argv[0], share);
  // The sounds made at build time are installed with the assets.
  if (!share.empty()) eng::audio::SetGeneratedFolder(share / "generated");

  eng::App app(config);
  if (!app.Init(error)) {
    std::fprintf(stderr, "urgecat: %s\n", error.c_str());
    return 1;
  }
  if (!config.checkLevel.empty()) return app.CheckLevel(std::cout);
  return app.Run();
}
