#include "engine/app/CommandLine.hpp"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace eng {

namespace {

template <class T>
bool parseNumber(std::string_view text, T& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

// What each argument is fine alone but cannot do in this run: refused now, not silently skipped.
bool CheckCommandLine(const AppConfig& c, std::string& error) {
  for (const auto& [option, list] : {std::pair{"--screenshot", &c.screenshots}, std::pair{"--dump-state", &c.frameDumps}})
    for (const auto& [frame, file] : *list)
      if (c.frames >= 0 && frame > c.frames)
        return error = std::string(option) + " " + std::to_string(frame) + ":" + file + " is after the last frame (--frames " +
                       std::to_string(c.frames) + ")",
               false;
  if (!c.script.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(c.script, ec)) return error = "--script " + c.script + " is not a readable file", false;
  }
  return true;
}

}  // namespace

std::string UsageText() {
  return "usage: urgecat [--data-dir DIR] [--assets DIR] [--headless] [--frames N] [--fps N] [--seed N]\n"
         "               [--script FILE] [--record FILE] [--screenshot FRAME:FILE]... [--dump-state [FRAME:]FILE]...\n"
         "               [--start-level ID] [--log FILE] [--log-level verbose|plain|warning|error] [--window WxH] "
         "[--fullscreen]\n"
         "       urgecat [--assets DIR] --check-level MAP   (prints every problem of a level map)\n";
}

namespace {

bool parseArguments(int argc, const char* const* argv, AppConfig& c, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string_view v;
    if (arg == "--headless") {
      c.headless = true;
    } else if (arg == "--fullscreen") {
      c.fullscreen = true;
    } else if (arg == "--data-dir") {
      if (!value(v)) return false;
      c.dataDir = v;
    } else if (arg == "--assets") {
      if (!value(v)) return false;
      c.assetsDir = v;
    } else if (arg == "--frames") {
      if (!value(v)) return false;
      if (!parseNumber(v, c.frames) || c.frames < 0) return error = "--frames needs a whole number of 0 or more", false;
    } else if (arg == "--fps") {
      if (!value(v)) return false;
      if (!parseNumber(v, c.fps) || c.fps < 1 || c.fps > 1000) return error = "--fps needs a whole number from 1 to 1000", false;
    } else if (arg == "--seed") {
      if (!value(v)) return false;
      if (!parseNumber(v, c.seed)) return error = "--seed needs a whole number", false;
    } else if (arg == "--script") {
      if (!value(v)) return false;
      c.script = v;
    } else if (arg == "--record") {
      if (!value(v)) return false;
      c.record = v;
    } else if (arg == "--screenshot") {
      if (!value(v)) return false;
      size_t colon = v.find(':');
      long frame = 0;
      if (colon == std::string_view::npos || colon + 1 >= v.size() || !parseNumber(v.substr(0, colon), frame) || frame < 0)
        return error = "--screenshot needs FRAME:FILE", false;
      if (frame < 1) return error = "--screenshot needs a frame of 1 or more (frames count from 1)", false;
      c.screenshots.emplace_back(frame, std::string(v.substr(colon + 1)));
    } else if (arg == "--dump-state") {
      if (!value(v)) return false;
      // FRAME:FILE writes at that frame; a plain FILE at exit.
      size_t colon = v.find(':');
      long frame = 0;
      if (colon != std::string_view::npos && colon > 0 && parseNumber(v.substr(0, colon), frame)) {
        if (colon + 1 >= v.size()) return error = "--dump-state needs FILE or FRAME:FILE", false;
        if (frame < 1) return error = "--dump-state needs a frame of 1 or more (frames count from 1)", false;
        c.frameDumps.emplace_back(frame, std::string(v.substr(colon + 1)));
      } else {
        c.dumpState = v;
      }
    } else if (arg == "--start-level") {
      if (!value(v)) return false;
      int id = 0;
      if (!parseNumber(v, id)) return error = "--start-level needs a level id", false;
      c.startLevel = id;
    } else if (arg == "--log") {
      if (!value(v)) return false;
      c.logFile = v;
    } else if (arg == "--log-level") {
      if (!value(v)) return false;
      if (!log::ParseLevel(v, c.logLevel)) return error = "--log-level must be verbose, plain, warning or error", false;
    } else if (arg == "--window") {
      if (!value(v)) return false;
      size_t x = v.find('x');
      if (x == std::string_view::npos || !parseNumber(v.substr(0, x), c.windowWidth) ||
          !parseNumber(v.substr(x + 1), c.windowHeight) || c.windowWidth < 64 || c.windowHeight < 64 || c.windowWidth > 16384 ||
          c.windowHeight > 16384)
        return error = "--window needs WIDTHxHEIGHT, e.g. 1280x720", false;
    } else if (arg == "--check-level") {
      if (!value(v)) return false;
      c.checkLevel = v;
      c.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      error = "help";
      return false;
    } else {
      error = "unknown argument " + std::string(arg);
      return false;
    }
  }
  return CheckCommandLine(c, error);
}

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, AppConfig& c, std::string& error) {
  if (parseArguments(argc, argv, c, error)) return true;
  // The reason quotes arguments; one holding a line break or another control byte must not
  // break the one line.
  for (char& ch : error)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = '?';
  return false;
}

}  // namespace eng
