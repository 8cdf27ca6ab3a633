// urgecat: parses the command line, builds the App and runs it.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/app/App.hpp"
#include "engine/app/CommandLine.hpp"
#include "engine/audio/ClipCatalog.hpp"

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

}  // namespace

int main(int argc, char** argv) {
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
