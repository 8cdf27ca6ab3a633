/*
 * Turns the command line into an AppConfig by way of one option table, and builds the usage text
 * from the same table. Each argument is matched to a row by its exact name, its value is taken
 * from the argument after it, and the row's function checks and stores that value or gives a
 * reason. When all are taken, a last check compares options with each other. Parsing stops at the
 * first bad argument, so after a failure the config may already hold the values before it.
 */
#include "engine/app/CommandLine.hpp"

#include <charconv>
#include <filesystem>
#include <system_error>
#include <utility>

namespace eng {

namespace {

// True only when the whole text is a number that fits T. An empty text, a leading space or '+',
// and an overflow all fail.
template <class T>
bool parseNumber(std::string_view text, T& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars stops at the first character that does not fit: "12x" reads 12 without an error,
  // and only the end test refuses it. `out` then already holds 12.
  return ec == std::errc() && p == text.data() + text.size();
}

// The field is a template argument, so each instance is a plain function that fits the table's
// function pointer.
template <bool AppConfig::*Field>
const char* setSwitch(std::string_view, AppConfig& c) {
  c.*Field = true;
  return nullptr;
}

template <std::string AppConfig::*Field>
const char* storeText(std::string_view v, AppConfig& c) {
  c.*Field = v;
  return nullptr;
}

const char* storeScreenshot(std::string_view v, AppConfig& c) {
  size_t colon = v.find(':');
  long frame = 0;
  // The first colon splits the value, so the file name may hold more: "5:a:b.png" is frame 5 and
  // "a:b.png". Frame 0 passes here to get the clearer reason below.
  if (colon == std::string_view::npos || colon + 1 >= v.size() || !parseNumber(v.substr(0, colon), frame) || frame < 0)
    return "needs FRAME:FILE";
  if (frame < 1) return "needs a frame of 1 or more (frames count from 1)";
  c.screenshots.emplace_back(frame, std::string(v.substr(colon + 1)));
  return nullptr;
}

// FRAME:FILE writes at that frame; a plain FILE at exit.
const char* storeStateDump(std::string_view v, AppConfig& c) {
  size_t colon = v.find(':');
  long frame = 0;
  // Without a whole number before the first colon, the value is one file name for the exit dump:
  // "out:1.json" is a file, while "7:out.json" is frame 7.
  if (colon == std::string_view::npos || colon == 0 || !parseNumber(v.substr(0, colon), frame)) {
    c.dumpState = v;
    return nullptr;
  }
  // "12:" is refused here instead of becoming a file named "12:".
  if (colon + 1 >= v.size()) return "needs FILE or FRAME:FILE";
  if (frame < 1) return "needs a frame of 1 or more (frames count from 1)";
  c.frameDumps.emplace_back(frame, std::string(v.substr(colon + 1)));
  return nullptr;
}

const char* storeWindowSize(std::string_view v, AppConfig& c) {
  size_t x = v.find('x');
  // The test for a missing 'x' must come first, since both substr calls rely on its position. The
  // numbers go straight into the config, so a refused size can leave it changed.
  if (x == std::string_view::npos || !parseNumber(v.substr(0, x), c.windowWidth) ||
      !parseNumber(v.substr(x + 1), c.windowHeight) || c.windowWidth < 64 || c.windowHeight < 64 || c.windowWidth > 16384 ||
      c.windowHeight > 16384)
    return "needs WIDTHxHEIGHT, e.g. 1280x720";
  return nullptr;
}

// The usage text lists these in this order.
constexpr CommandLineOption kOptions[] = {
    {"--data-dir", "DIR", "the writable data folder (default: $XDG_DATA_HOME/urgecat or ~/.local/share/urgecat)", false,
     storeText<&AppConfig::dataDir>},
    {"--assets", "DIR", "the shipped assets (default: found next to the binary)", false, storeText<&AppConfig::assetsDir>},
    {"--headless", "", "no window, no sound device, a fixed frame time; runs as fast as it can", false,
     setSwitch<&AppConfig::headless>},
    {"--frames", "N", "quit after N frames", false,
     [](std::string_view v, AppConfig& c) -> const char* {
       return parseNumber(v, c.frames) && c.frames >= 0 ? nullptr : "needs a whole number of 0 or more";
     }},
    {"--fps", "N", "a headless run's frames a second, 1 to 1000 (default: the saved rate)", false,
     [](std::string_view v, AppConfig& c) -> const char* {
       return parseNumber(v, c.fps) && c.fps >= 1 && c.fps <= 1000 ? nullptr : "needs a whole number from 1 to 1000";
     }},
    {"--seed", "N", "the random seed: a headless run repeats with the same seed, script and data", false,
     [](std::string_view v, AppConfig& c) -> const char* { return parseNumber(v, c.seed) ? nullptr : "needs a whole number"; }},
    {"--script", "FILE", "play the input in FILE (JSON Lines, one event a line)", false, storeText<&AppConfig::script>},
    {"--record", "FILE", "write the player's input to FILE, in the form --script reads", false, storeText<&AppConfig::record>},
    {"--screenshot", "FRAME:FILE", "save that frame as a PNG (frames count from 1)", true, storeScreenshot},
    {"--dump-state", "[FRAME:]FILE", "write the game's state as JSON at that frame, or at exit", true, storeStateDump},
    {"--start-level", "ID", "enter level ID as its button in the level list would", false,
     [](std::string_view v, AppConfig& c) -> const char* {
       // Read into a local first, so the optional stays empty unless the number is good. Whether
       // such a level exists is not checked here.
       int id = 0;
       if (!parseNumber(v, id)) return "needs a level id";
       c.startLevel = id;
       return nullptr;
     }},
    {"--log", "FILE", "the log file (default: urgecat.log in the data folder)", false, storeText<&AppConfig::logFile>},
    {"--log-level", "verbose|plain|warning|error", "the least level the log writes (default: plain)", false,
     [](std::string_view v, AppConfig& c) -> const char* {
       return log::ParseLevel(v, c.logLevel) ? nullptr : "must be verbose, plain, warning or error";
     }},
    {"--window", "WxH", "the window's size in pixels, 64 to 16384 each (default: 1280x720)", false, storeWindowSize},
    {"--fullscreen", "", "fill the screen", false, setSwitch<&AppConfig::fullscreen>},
    {"--language", "zh|en",
     "the language of the game's texts, kept as the player's choice (default: the saved one, else the system's)", false,
     [](std::string_view v, AppConfig& c) -> const char* {
       if (v != "zh" && v != "en") return "must be zh or en";
       c.language = std::string(v);  // a copy first: GCC 12 warns wrongly on assigning the view
       return nullptr;
     }},
    {"--check-level", "MAP", "print a level map's problems instead of playing; exit 1 if there are any", false,
     [](std::string_view v, AppConfig& c) -> const char* {
       c.checkLevel = v;
       // This holds wherever the option stands, as no other option turns headless off again.
       c.headless = true;
       return nullptr;
     }},
    {"--version", "", "print the game's version and quit", false, setSwitch<&AppConfig::printVersion>},
};

// Names must match exactly, so "--frames=5" is not found: a value has to be its own argument.
const CommandLineOption* findOption(std::string_view name) {
  for (const CommandLineOption& option : kOptions)
    if (option.name == name) return &option;
  return nullptr;
}

std::string usageForm(const CommandLineOption& option) {
  std::string form(option.name);
  if (!option.argument.empty()) form.append(" ").append(option.argument);
  return form;
}

// What each argument is fine alone but cannot do in this run: refused now, not silently skipped.
bool CheckCommandLine(const AppConfig& c, std::string& error) {
  // This runs after the whole line is read, so --frames may come after the option it limits. With
  // --frames 100, frame 100 is accepted and 101 refused; the default of -1 sets no limit.
  for (const auto& [option, list] : {std::pair{"--screenshot", &c.screenshots}, std::pair{"--dump-state", &c.frameDumps}})
    for (const auto& [frame, file] : *list)
      if (c.frames >= 0 && frame > c.frames)
        return error = std::string(option) + " " + std::to_string(frame) + ":" + file + " is after the last frame (--frames " +
                       std::to_string(c.frames) + ")",
               false;
  if (!c.script.empty()) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false, where the other one would throw.
    if (!std::filesystem::is_regular_file(c.script, ec)) return error = "--script " + c.script + " is not a readable file", false;
  }
  return true;
}

bool parseArguments(int argc, const char* const* argv, AppConfig& c, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Help ends parsing at once, so arguments after it are not looked at, but a bad one before it
    // is reported first.
    if (arg == "--help" || arg == "-h") return error = "help", false;
    const CommandLineOption* option = findOption(arg);
    if (!option) return error = "unknown argument " + std::string(arg), false;
    std::string_view value;
    if (!option->argument.empty()) {
      if (i + 1 >= argc) return error = std::string(arg) + " needs a value", false;
      // The value is taken as it stands, even with leading dashes, so "--start-level -1" reads -1.
      // Moving i on keeps the loop from looking the value up as an option.
      value = argv[++i];
    }
    if (const char* reason = option->apply(value, c)) return error = std::string(arg) + " " + reason, false;
  }
  return CheckCommandLine(c, error);
}

}  // namespace

std::span<const CommandLineOption> CommandLineOptions() { return kOptions; }

std::string UsageText() {
  constexpr size_t kWidth = 100;      // the synopsis wraps before this column
  constexpr size_t kHelpColumn = 30;  // where each option's help starts
  const std::string lead = "usage: urgecat";
  std::string text = lead;
  // Offset in `text` where the current line begins; the size less this is the line's length so
  // far.
  size_t lineStart = 0;
  for (const CommandLineOption& option : kOptions) {
    std::string item = usageForm(option);  // built in steps: GCC 12 warns wrongly on "[" + ...
    item.insert(0, 1, '[').append(option.repeatable ? "]..." : "]");
    // The extra 1 is the space before the item. On a line of 85 characters, an item of 14 makes
    // exactly 100 and stays, while one of 15 wraps.
    if (text.size() - lineStart + 1 + item.size() > kWidth) {
      text += "\n";
      lineStart = text.size();
      // Indents by the length of the lead, so wrapped items line up under the first.
      text.append(lead.size(), ' ');
    }
    text += ' ';
    text += item;
  }
  text += "\n\n";
  auto line = [&](std::string form, std::string_view help) {
    form.insert(0, "  ");
    // At least two spaces must part the form from its help. A form of up to 26 characters fits and
    // is padded to column 30; a longer one, as for --log-level, puts its help on the next line.
    if (form.size() + 2 > kHelpColumn) form += "\n" + std::string(kHelpColumn, ' ');
    else form.resize(kHelpColumn, ' ');
    text.append(form).append(help).append("\n");
  };
  for (const CommandLineOption& option : kOptions) line(usageForm(option), option.help);
  line("--help, -h", "print this text");
  return text;
}

bool ParseCommandLine(int argc, const char* const* argv, AppConfig& c, std::string& error) {
  // The cast to unsigned below matters where char is signed: bytes of UTF-8 text would be negative
  // there, and each would turn into '?'.
  if (parseArguments(argc, argv, c, error)) return true;
  // The reason quotes arguments; one holding a line break or another control byte must not
  // break the one line.
  for (char& ch : error)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = '?';
  return false;
}

}  // namespace eng
