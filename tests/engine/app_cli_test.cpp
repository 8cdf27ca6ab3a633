// The command line and replayed input scripts.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/app/CommandLine.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputScript.hpp"

using namespace eng;

// Checks the two text inputs of a run and the program that takes them. ParseCommandLine fills an
// AppConfig from argv or gives a one-line reason, and its table of options is held against the
// help text. ParseInputScript turns JSON lines into events, which an InputScriptPlayer applies
// frame by frame to the static Input state or hands to the UI handlers, and FormatScriptEvent
// writes them back. The last test starts the built binary to see the same reasons arrive as output
// and exit codes.
TEST(CommandLine, ParsesTheWholeContract) {
  const char* argv[] = {"urgecat",
                        "--data-dir",
                        "D",
                        "--headless",
                        "--frames",
                        "200",
                        "--fps",
                        "120",
                        "--seed",
                        "9",
                        "--screenshot",
                        "59:menu.png",
                        "--screenshot",
                        "60:b.png",
                        "--dump-state",
                        "S",
                        "--dump-state",
                        "120:at120.json",
                        "--start-level",
                        "2",
                        "--log-level",
                        "error",
                        "--window",
                        "800x600"};
  AppConfig c;
  std::string err;
  ASSERT_TRUE(ParseCommandLine(static_cast<int>(std::size(argv)), argv, c, err)) << err;
  EXPECT_EQ(c.dataDir, "D");
  EXPECT_TRUE(c.headless);
  EXPECT_EQ(c.frames, 200);
  EXPECT_EQ(c.fps, 120);
  EXPECT_EQ(c.seed, 9u);
  ASSERT_EQ(c.screenshots.size(), 2u);
  // FRAME:FILE is split at the colon into the frame number and the file name.
  EXPECT_EQ(c.screenshots[0], (std::pair<long, std::string>{59, "menu.png"}));
  EXPECT_EQ(c.dumpState, "S") << "a plain file is written at exit";
  // The same option fills two fields: "S" has no frame and goes to dumpState, while
  // "120:at120.json" lands here with its frame.
  ASSERT_EQ(c.frameDumps.size(), 1u);
  EXPECT_EQ(c.frameDumps[0], (std::pair<long, std::string>{120, "at120.json"}));
  EXPECT_EQ(c.startLevel, 2);
  EXPECT_EQ(c.logLevel, LogLevel::Error);
  EXPECT_EQ(c.windowWidth, 800);

  const char* check[] = {"urgecat", "--check-level", "assets/scenes/Level1.tmj"};
  // A fresh config, so that headless can only come from --check-level and not from the arguments
  // parsed above.
  AppConfig checking;
  ASSERT_TRUE(ParseCommandLine(3, check, checking, err)) << err;
  EXPECT_EQ(checking.checkLevel, "assets/scenes/Level1.tmj");
  EXPECT_TRUE(checking.headless) << "a check opens no window";
}

TEST(CommandLine, BadArgumentsGiveAOneLineReason) {
  struct Case {
    std::vector<const char*> args;
    std::string reason;
  };
  // Each reason is only a part of the expected message. The pairs with --frames 10 are needed
  // because frame 11 is wrong only in relation to the run's length.
  std::vector<Case> cases = {
      {{"--frames", "five"}, "--frames"},
      {{"--fps", "0"}, "--fps"},
      {{"--screenshot", "x.png"}, "FRAME:FILE"},
      {{"--window", "big"}, "--window"},
      {{"--log-level", "loud"}, "--log-level"},
      {{"--bogus"}, "unknown argument --bogus"},
      {{"--script"}, "needs a value"},
      {{"--dump-state", "30:"}, "FRAME:FILE"},
      // Arguments that would do nothing in this run.
      {{"--screenshot", "0:f.png"}, "--screenshot needs a frame of 1 or more"},
      {{"--frames", "10", "--screenshot", "11:f.png"}, "--screenshot 11:f.png is after the last frame (--frames 10)"},
      {{"--frames", "10", "--dump-state", "11:s.json"}, "--dump-state 11:s.json is after the last frame (--frames 10)"},
      {{"--dump-state", "0:s.json"}, "--dump-state needs a frame of 1 or more"},
      {{"--script", "/"}, "--script / is not a readable file"},
      {{"--script", "/nonexistent/script.jsonl"}, "is not a readable file"},
      // Found by the command-line fuzzer: a line break inside an argument split the reason.
      {{"----start-levelcr\n0"}, "unknown argument ----start-levelcr?0"},
  };
  for (auto& c : cases) {
    // The parser takes argv as main gets it, with the program name first, so a case without it
    // would lose its first argument.
    std::vector<const char*> argv = {"urgecat"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    AppConfig config;
    std::string err;
    EXPECT_FALSE(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), config, err)) << c.reason;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    // The reason must stay on one line even when the argument itself holds a line break, which is
    // shown as "?" instead.
    EXPECT_EQ(err.find('\n'), std::string::npos);
  }
}

namespace {

// Parses `args` after the program name; the reason when refused, "" when taken.
std::string Refusal(std::vector<const char*> args, AppConfig& config) {
  // args is a copy, so the program name is added without changing the caller's list. The pointers
  // still refer to the caller's strings, which have to outlive the call.
  args.insert(args.begin(), "urgecat");
  std::string err;
  return ParseCommandLine(static_cast<int>(args.size()), args.data(), config, err) ? "" : err;
}

}  // namespace

TEST(CommandLine, NumbersOutOfTheirFormOrRangeAreRefusedWithTheOptionsOwnReason) {
  // Unlike the cases above, these compare the whole reason. Several values stand one step outside
  // a range: 1001 for --fps, 63 and 16385 for the window's sides.
  struct Case {
    std::vector<const char*> args;
    const char* reason;
  } cases[] = {
      {{"--frames", "-1"}, "--frames needs a whole number of 0 or more"},
      {{"--frames", "1.5"}, "--frames needs a whole number of 0 or more"},
      {{"--frames", ""}, "--frames needs a whole number of 0 or more"},
      {{"--frames", "99999999999999999999999"}, "--frames needs a whole number of 0 or more"},
      {{"--fps", "1001"}, "--fps needs a whole number from 1 to 1000"},
      {{"--fps", " 60"}, "--fps needs a whole number from 1 to 1000"},
      {{"--seed", "-1"}, "--seed needs a whole number"},
      {{"--seed", "12x"}, "--seed needs a whole number"},
      {{"--start-level", "2.5"}, "--start-level needs a level id"},
      {{"--start-level", ""}, "--start-level needs a level id"},
      {{"--window", "63x720"}, "--window needs WIDTHxHEIGHT, e.g. 1280x720"},
      {{"--window", "1280x16385"}, "--window needs WIDTHxHEIGHT, e.g. 1280x720"},
      {{"--window", "1280x"}, "--window needs WIDTHxHEIGHT, e.g. 1280x720"},
      {{"--screenshot", "-1:f.png"}, "--screenshot needs FRAME:FILE"},
      {{"--screenshot", ":f.png"}, "--screenshot needs FRAME:FILE"},
      {{"--screenshot", "5:"}, "--screenshot needs FRAME:FILE"},
      {{"--dump-state", "-3:s.json"}, "--dump-state needs a frame of 1 or more (frames count from 1)"},
      {{"--log-level", "Plain"}, "--log-level must be verbose, plain, warning or error"},
  };
  for (const Case& c : cases) {
    AppConfig config;
    EXPECT_EQ(Refusal(c.args, config), c.reason) << c.args[0] << " " << c.args[1];
  }
  // The edges of each range are taken.
  AppConfig edges;
  // 18446744073709551615 is the largest unsigned 64-bit number, so a seed may use the full range.
  EXPECT_EQ(Refusal({"--frames", "0", "--fps", "1000", "--window", "64x16384", "--seed", "18446744073709551615"}, edges), "");
  EXPECT_EQ(edges.frames, 0);
  EXPECT_EQ(edges.fps, 1000);
  EXPECT_EQ(edges.windowHeight, 16384);
  EXPECT_EQ(edges.seed, 18446744073709551615ull);
}

TEST(CommandLine, EveryOptionNeedsItsValueAndTheHelpNamesEachWithItsForm) {
  const std::string usage = UsageText();
  // Walks the parser's own table, so an option added there is tested here without a new case.
  for (const CommandLineOption& option : CommandLineOptions()) {
    // Copied into a string because c_str() below needs text that ends in a null character, which a
    // string view does not promise.
    std::string name(option.name);
    AppConfig config;
    if (option.argument.empty()) {
      EXPECT_EQ(Refusal({name.c_str()}, config), "") << "a switch takes no value: " << name;
    } else {
      EXPECT_EQ(Refusal({name.c_str()}, config), name + " needs a value");
      // A value that looks like an option is still the value.
      AppConfig taken;
      // Compared with NE because the value may still be refused for another reason: "--headless"
      // is no number for --frames, for instance. Only the claim that a value is missing would be
      // wrong.
      EXPECT_NE(Refusal({name.c_str(), "--headless"}, taken), name + " needs a value");
    }
    std::string form = option.argument.empty() ? name : name + " " + std::string(option.argument);
    EXPECT_NE(usage.find("[" + form + "]"), std::string::npos) << "synopsis lacks " << form << "\n" << usage;
    // The line break and two spaces tell the option list from the synopsis, where the same form
    // stands in brackets.
    EXPECT_NE(usage.find("\n  " + form), std::string::npos) << "option list lacks " << form << "\n" << usage;
    EXPECT_FALSE(option.help.empty()) << name;
    EXPECT_NE(usage.find(option.help), std::string::npos) << name;
  }
  for (const char* help : {"--help", "-h"}) {
    AppConfig config;
    // Help is reported as a refusal whose reason is the word "help". The --bogus after it would
    // otherwise give "unknown argument".
    EXPECT_EQ(Refusal({"--frames", "3", help, "--bogus"}, config), "help") << "help wins wherever it stands";
  }
  AppConfig config;
  EXPECT_EQ(Refusal({"-frames", "3"}, config), "unknown argument -frames") << "names match whole";
  EXPECT_EQ(Refusal({"--frames=3"}, config), "unknown argument --frames=3");
  EXPECT_EQ(Refusal({"level.tmj"}, config), "unknown argument level.tmj");
}

TEST(CommandLine, RepeatedOptionsAddWhereRepeatableAndKeepTheLastElsewhere) {
  AppConfig c;
  // Both frames for --dump-state are 4 and the screenshots come as 9 before 3, so dropping
  // duplicates or sorting would show in the checks below.
  ASSERT_EQ(
      Refusal({"--frames",     "5",        "--frames",     "90",       "--dump-state", "a.json",  "--dump-state", "b.json",
               "--log-level",  "error",    "--log-level",  "warning",  "--screenshot", "9:x.png", "--screenshot", "3:y.png",
               "--dump-state", "4:s.json", "--dump-state", "4:t.json", "--window",     "800x600", "--window",     "640x480"},
              c),
      "");
  EXPECT_EQ(c.frames, 90);
  // Being repeatable helps only the form with a frame: there is one dump at exit, and its last
  // file name wins.
  EXPECT_EQ(c.dumpState, "b.json");
  EXPECT_EQ(c.logLevel, LogLevel::Warning);
  EXPECT_EQ(c.windowWidth, 640);
  EXPECT_EQ(c.screenshots, (std::vector<std::pair<long, std::string>>{{9, "x.png"}, {3, "y.png"}})) << "in the order given";
  EXPECT_EQ(c.frameDumps, (std::vector<std::pair<long, std::string>>{{4, "s.json"}, {4, "t.json"}}));
  std::vector<std::string_view> repeatable;
  for (const CommandLineOption& option : CommandLineOptions())
    if (option.repeatable) repeatable.push_back(option.name);
  // Compared as a whole list, so making another option repeatable, or reordering these two in the
  // table, fails here.
  EXPECT_EQ(repeatable, (std::vector<std::string_view>{"--screenshot", "--dump-state"}));
  // A FILE with a colon but no frame before it is a file written at exit.
  AppConfig plain;
  // Only a number before the colon makes a frame, so both values are plain file names and the
  // later one stays. By contrast "30:" is refused above, as it has a frame but no file.
  ASSERT_EQ(Refusal({"--dump-state", "C:state.json", "--dump-state", ":x"}, plain), "");
  EXPECT_EQ(plain.dumpState, ":x");
  EXPECT_TRUE(plain.frameDumps.empty());
}

TEST(InputScript, MalformedLinesNameTheirLineNumber) {
  std::vector<ScriptEvent> events;
  std::string err;
  EXPECT_FALSE(ParseInputScript("{\"at\":1,\"key\":\"space\",\"down\":true}\n\n{\"at\":2,\"jump\":1}\n", events, err));
  EXPECT_NE(err.find("line 3"), std::string::npos) << err;
  // "press" and "tap" are both events, and a line may carry only one.
  EXPECT_FALSE(ParseInputScript("{\"at\":1,\"press\":\"a\",\"tap\":\"b\"}", events, err));
  EXPECT_NE(err.find("line 1: more than one event"), std::string::npos) << err;
  EXPECT_FALSE(ParseInputScript("not json", events, err));
  EXPECT_FALSE(ParseInputScript("{\"at\":4,\"key\":\"banana\",\"down\":true}", events, err));
  EXPECT_FALSE(ParseInputScript("{\"at\":4,\"drag\":\"s\",\"to\":3}", events, err));
  struct Case {
    const char* line;
    const char* reason;
  } pads[] = {{R"({"at":4,"padDown":"turbo"})", "unknown game controller button \"turbo\""},
              {R"({"at":4,"padUp":"leftx-"})", "unknown game controller button"},
              {R"({"at":4,"padAxis":"wheel","value":0})", "unknown game controller axis \"wheel\""},
              {R"({"at":4,"padAxis":"leftx","value":-1.5})", "\"value\" must be a number from -1 to 1"},
              {R"({"at":4,"padAxis":"leftx"})", "\"value\" must be a number"},
              {R"({"at":4,"key":"pad:a","down":true})", "unknown key \"pad:a\""}};
  for (const Case& c : pads) {
    EXPECT_FALSE(ParseInputScript(c.line, events, err)) << c.line;
    EXPECT_NE(err.find(std::string("line 1: ") + c.reason), std::string::npos) << err;
  }
}

TEST(InputScript, PadLinesHoldButtonsAndTheStickAndFormatAsTheyWereWritten) {
  // Written exactly as FormatScriptEvent writes, key order and number form included, because the
  // text is compared whole at the end.
  std::string text =
      "{\"at\":1,\"padDown\":\"dpright\"}\n"
      "{\"at\":2,\"padAxis\":\"leftx\",\"value\":-1}\n"
      "{\"at\":3,\"padAxis\":\"leftx\",\"value\":-0.4}\n"
      "{\"at\":4,\"padAxis\":\"leftx\",\"value\":-0.3}\n"
      "{\"at\":5,\"padUp\":\"dpright\"}\n";
  std::vector<ScriptEvent> events;
  std::string err;
  ASSERT_TRUE(ParseInputScript(text, events, err)) << err;
  // Input is static, so keys and sticks left over from an earlier test would otherwise count here.
  Input::Reset();
  InputScriptPlayer player(events);
  player.Apply(1);
  EXPECT_TRUE(Input::GetKeyDown("pad:dpright"));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  // Starts the next frame, so that GetKeyDown below reports the stick's press as new.
  Input::BeginFrame();
  player.Apply(2);
  EXPECT_EQ(Input::GetPadAxis("leftx"), -1.0f);
  // A stick pushed to -1 also counts as a key, named after the axis and its direction.
  EXPECT_TRUE(Input::GetKeyDown("pad:leftx-"));
  // The d-pad button from frame 1 is still held and gives 1; the stick gives -1.
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "d-pad right and stick left cancel out";
  player.Apply(3);
  // The key is held at -0.4 and let go at -0.3, so the release point lies between them.
  EXPECT_TRUE(Input::GetKey("pad:leftx-")) << "still held just inside the press point";
  player.Apply(4);
  EXPECT_FALSE(Input::GetKey("pad:leftx-")) << "let go past the release point";
  Input::BeginFrame();
  player.Apply(5);
  EXPECT_TRUE(Input::GetKeyUp("pad:dpright"));

  std::string again;
  for (auto& e : events) again += FormatScriptEvent(e) + "\n";
  // The round trip must give the same bytes: -0.4 may not come back with the extra digits of a
  // float, nor -1 as -1.0.
  EXPECT_EQ(again, text);
}

TEST(InputScript, EventsApplyAtTheirFrameTapsReleaseOnTheNextAndRecordingsReplay) {
  std::string text =
      "{\"at\":2,\"key\":\"right\",\"down\":true}\n"
      "{\"at\":3,\"tap\":\"btnJump\"}\n"
      "{\"at\":5,\"touch\":[10,20],\"phase\":\"down\"}\n"
      "{\"at\":6,\"quit\":true}\n";
  std::vector<ScriptEvent> events;
  std::string err;
  ASSERT_TRUE(ParseInputScript(text, events, err)) << err;
  std::vector<std::string> pointer;
  // Stands in for the UI: it notes each press and release by the control's name and returns true.
  // The other two handlers stay null.
  SetScriptUiHandlers({[&](const std::string& name, bool down) {
                         pointer.push_back(name + (down ? " down" : " up"));
                         return true;
                       },
                       nullptr, nullptr});
  Input::Reset();
  InputScriptPlayer player(events);
  // Apply returns true as long as the run goes on. No event is due on frame 1, so "right" is not
  // held yet.
  EXPECT_TRUE(player.Apply(1));
  EXPECT_FALSE(Input::GetKey("right"));
  EXPECT_TRUE(player.Apply(2));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  player.Apply(3);
  EXPECT_EQ(pointer, (std::vector<std::string>{"btnJump down"}));
  // The script has no line for frame 4. The release comes from the tap on frame 3, which the
  // player has to remember until the next Apply.
  player.Apply(4);
  EXPECT_EQ(pointer.back(), "btnJump up");
  Input::BeginFrame();
  player.Apply(5);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // Only a quit event makes Apply return false here; the frames checked before it returned true.
  EXPECT_FALSE(player.Apply(6)) << "quit stops the run";

  // A touch beyond the float range is written as the nearest number a replay reads back.
  ScriptEvent far = events[2];
  // events[2] is the touch of frame 5. JSON has no way to write infinity, so the formatter must
  // put a finite number in its place or the script would not parse again.
  far.point = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  events.push_back(far);
  std::string again;
  for (auto& e : events) again += FormatScriptEvent(e) + "\n";
  std::vector<ScriptEvent> reparsed;
  ASSERT_TRUE(ParseInputScript(again, reparsed, err)) << err;
  // The count is enough here: the far touch cannot come back with its infinite point.
  EXPECT_EQ(reparsed.size(), events.size());
}

TEST(Binary, BadArgumentsAndMissingAssetsExitNonZeroWithAReason) {
  auto run = [](const std::string& args, int& code) {
    // Errors are sent to the same pipe as normal output, since popen reads only the latter.
    std::string cmd = std::string(URGECAT_BINARY) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    // pclose gives the wait status, not the exit code: an exit with 2 reads as 512 on Linux, hence
    // WEXITSTATUS below.
    code = pclose(p);
    return out;
  };
  int code = 0;
  std::string out = run("--frames nope", code);
  EXPECT_NE(code, 0);
  EXPECT_NE(out.find("urgecat: --frames"), std::string::npos) << out;
  EXPECT_EQ(WEXITSTATUS(code), 2);
  out = run("--headless --script / --frames 1", code);
  EXPECT_EQ(WEXITSTATUS(code), 2) << "a folder is no script";
  // The whole output is compared, so nothing but the reason, with the program's name before it,
  // may be printed.
  EXPECT_EQ(out, "urgecat: --script / is not a readable file\n");
  // These arguments are well formed; the fault shows only when the run looks for its assets. The
  // test therefore asks for a non-zero end and the reason somewhere in the output, not for code 2.
  out = run("--headless --frames 1 --assets /nonexistent/assets --data-dir /tmp/urgecat-cli-test", code);
  EXPECT_NE(code, 0);
  EXPECT_NE(out.find("assets folder not found"), std::string::npos) << out;
}
