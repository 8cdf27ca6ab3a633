#pragma once
// The command-line contract of the game binary.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.hpp"

namespace eng {

struct AppConfig {
  std::string dataDir;    // empty: the default data folder
  std::string assetsDir;  // empty: next to the binary / built-in default
  bool headless = false;
  long frames = -1;  // quit after this many frames; -1: run until quit
  int fps = 0;       // headless frame rate; 0: the saved frame rate
  unsigned long long seed = 0;
  std::string script;
  std::string record;
  std::vector<std::pair<long, std::string>> screenshots;  // frame, file
  std::string dumpState;                                  // written at exit
  std::vector<std::pair<long, std::string>> frameDumps;   // frame, file
  std::optional<int> startLevel;
  std::string logFile;
  LogLevel logLevel = LogLevel::Plain;
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  std::string checkLevel;  // a map to check instead of playing (implies headless)
};

// Fills `config`; false with a one-line reason in `error` on a bad argument.
[[nodiscard]] bool ParseCommandLine(int argc, const char* const* argv, AppConfig& config, std::string& error);
// The usage lines printed for --help and with a bad argument.
std::string UsageText();

}  // namespace eng
