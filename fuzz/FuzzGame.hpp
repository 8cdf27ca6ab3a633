#pragma once
// For harnesses that load what a level load loads: the whole game (its components), started as
// `--check-level` starts it, on the shipped assets (templates, animators, tables, tilesets), with
// its data folder in a fresh temporary folder and a quiet log.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/app/App.hpp"
#include "engine/app/CommandLine.hpp"
#include "fuzz/FuzzInput.hpp"

namespace fuzz {

// Where the shipped maps are, so that a map's tilesets and templates resolve as theirs do.
inline std::filesystem::path ShippedScenes() { return std::filesystem::path(URGECAT_DEFAULT_ASSETS) / "scenes"; }

inline bool PrepareGame() {
  // Never destroyed: the engine's caches are statics, gone before this would be at exit.
  static eng::App* app = nullptr;
  eng::AppConfig config;
  config.assetsDir = URGECAT_DEFAULT_ASSETS;
  const auto data = std::filesystem::temp_directory_path() / ("urgecat-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  config.dataDir = data.string();
  config.headless = true;
  config.checkLevel = (ShippedScenes() / "Level1.tmj").string();
  config.logLevel = eng::LogLevel::Error;
  app = new eng::App(config);
  std::string error;
  Require(app->Init(error));
  QuietLog();
  return true;
}

}  // namespace fuzz
