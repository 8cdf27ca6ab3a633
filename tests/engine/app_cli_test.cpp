// The command line and replayed input scripts.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/app/CommandLine.hpp"
#include "engine/app/InputScript.hpp"
#include "engine/input/Input.hpp"

using namespace eng;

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
  EXPECT_EQ(c.screenshots[0], (std::pair<long, std::string>{59, "menu.png"}));
  EXPECT_EQ(c.dumpState, "S") << "a plain file is written at exit";
  ASSERT_EQ(c.frameDumps.size(), 1u);
  EXPECT_EQ(c.frameDumps[0], (std::pair<long, std::string>{120, "at120.json"}));
  EXPECT_EQ(c.startLevel, 2);
  EXPECT_EQ(c.logLevel, LogLevel::Error);
  EXPECT_EQ(c.windowWidth, 800);

  const char* check[] = {"urgecat", "--check-level", "assets/scenes/Level1.tmj"};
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
    std::vector<const char*> argv = {"urgecat"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    AppConfig config;
    std::string err;
    EXPECT_FALSE(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), config, err)) << c.reason;
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), std::string::npos);
  }
}

TEST(InputScript, MalformedLinesNameTheirLineNumber) {
  std::vector<ScriptEvent> events;
  std::string err;
  EXPECT_FALSE(ParseInputScript("{\"at\":1,\"key\":\"space\",\"down\":true}\n\n{\"at\":2,\"jump\":1}\n", events, err));
  EXPECT_NE(err.find("line 3"), std::string::npos) << err;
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
  std::string text =
      "{\"at\":1,\"padDown\":\"dpright\"}\n"
      "{\"at\":2,\"padAxis\":\"leftx\",\"value\":-1}\n"
      "{\"at\":3,\"padAxis\":\"leftx\",\"value\":-0.4}\n"
      "{\"at\":4,\"padAxis\":\"leftx\",\"value\":-0.3}\n"
      "{\"at\":5,\"padUp\":\"dpright\"}\n";
  std::vector<ScriptEvent> events;
  std::string err;
  ASSERT_TRUE(ParseInputScript(text, events, err)) << err;
  Input::Reset();
  InputScriptPlayer player(events);
  player.Apply(1);
  EXPECT_TRUE(Input::GetKeyDown("pad:dpright"));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  Input::BeginFrame();
  player.Apply(2);
  EXPECT_EQ(Input::GetPadAxis("leftx"), -1.0f);
  EXPECT_TRUE(Input::GetKeyDown("pad:leftx-"));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "d-pad right and stick left cancel out";
  player.Apply(3);
  EXPECT_TRUE(Input::GetKey("pad:leftx-")) << "still held just inside the press point";
  player.Apply(4);
  EXPECT_FALSE(Input::GetKey("pad:leftx-")) << "let go past the release point";
  Input::BeginFrame();
  player.Apply(5);
  EXPECT_TRUE(Input::GetKeyUp("pad:dpright"));

  std::string again;
  for (auto& e : events) again += FormatScriptEvent(e) + "\n";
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
  SetScriptUiHandlers({[&](const std::string& name, bool down) {
                         pointer.push_back(name + (down ? " down" : " up"));
                         return true;
                       },
                       nullptr, nullptr});
  Input::Reset();
  InputScriptPlayer player(events);
  EXPECT_TRUE(player.Apply(1));
  EXPECT_FALSE(Input::GetKey("right"));
  EXPECT_TRUE(player.Apply(2));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  player.Apply(3);
  EXPECT_EQ(pointer, (std::vector<std::string>{"btnJump down"}));
  player.Apply(4);
  EXPECT_EQ(pointer.back(), "btnJump up");
  Input::BeginFrame();
  player.Apply(5);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_FALSE(player.Apply(6)) << "quit stops the run";

  // A touch beyond the float range is written as the nearest number a replay reads back.
  ScriptEvent far = events[2];
  far.point = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  events.push_back(far);
  std::string again;
  for (auto& e : events) again += FormatScriptEvent(e) + "\n";
  std::vector<ScriptEvent> reparsed;
  ASSERT_TRUE(ParseInputScript(again, reparsed, err)) << err;
  EXPECT_EQ(reparsed.size(), events.size());
}

TEST(Binary, BadArgumentsAndMissingAssetsExitNonZeroWithAReason) {
  auto run = [](const std::string& args, int& code) {
    std::string cmd = std::string(URGECAT_BINARY) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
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
  EXPECT_EQ(out, "urgecat: --script / is not a readable file\n");
  out = run("--headless --frames 1 --assets /nonexistent/assets --data-dir /tmp/urgecat-cli-test", code);
  EXPECT_NE(code, 0);
  EXPECT_NE(out.find("assets folder not found"), std::string::npos) << out;
}
