#pragma once
// The command-line contract of the game binary.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/log/Log.hpp"

namespace eng {

struct AppConfig {
  std::string dataDir;    // empty: the default data folder
  std::string assetsDir;  // empty: next to the binary / built-in default
  bool headless = false;
  // Every frame advances 1/fps of game time, as in a headless run, though a window shows it:
  // a replay in the browser plays exactly as natively. Not an option; the page sets it.
  bool fixedFrameTime = false;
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
  std::string language;    // "zh" or "en" for the game's texts; empty: the saved choice
  bool printVersion = false;
};

// One option. The parser and the usage text both read the table of these, so a new option is
// one row there.
struct CommandLineOption {
  std::string_view name;      // as typed: "--frames"
  std::string_view argument;  // the value's form in the usage text ("N"); empty: a switch, takes no value
  std::string_view help;      // one line for --help
  bool repeatable;            // each use adds one more; other options keep the last use
  // Checks the value (empty for a switch) and stores it in `config`. Null when taken, else the
  // reason, which the error puts after the option's name ("needs a whole number").
  const char* (*apply)(std::string_view value, AppConfig& config);
};

// Every option but --help, in the order of the usage text; lives as long as the program.
std::span<const CommandLineOption> CommandLineOptions();

// Fills `config`; false with a one-line reason in `error` on a bad argument, and false with
// `error` == "help" for --help / -h.
[[nodiscard]] bool ParseCommandLine(int argc, const char* const* argv, AppConfig& config, std::string& error);
// The usage text printed for --help: the synopsis, then one line for each option.
std::string UsageText();

}  // namespace eng
