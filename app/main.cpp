// urgecat: parses the command line, builds the App and runs it.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/app/App.hpp"
#include "engine/app/CommandLine.hpp"

namespace {

// Shipped assets: next to the binary when installed, else the source tree it was built from.
std::string findAssets(const char* argv0) {
  std::error_code ec;
  auto exe = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv0, ec);
  auto beside = exe.parent_path() / "assets";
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
  if (config.assetsDir.empty()) config.assetsDir = findAssets(argv[0]);

  eng::App app(config);
  if (!app.Init(error)) {
    std::fprintf(stderr, "urgecat: %s\n", error.c_str());
    return 1;
  }
  if (!config.checkLevel.empty()) return app.CheckLevel(std::cout);
  return app.Run();
}
