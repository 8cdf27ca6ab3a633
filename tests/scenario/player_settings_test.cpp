// The settings players expect, played as a player would: the language switched in the options
// and back, the bindings of a key and a pad button made there, kept in their own file (the
// audio and progress files keep their own fields), and in force after a restart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/text/TextSet.hpp"
#include "engine/ui/TextGraphic.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"
#include "support/HeadlessApp.hpp"
#include "support/TempDir.hpp"
#include "support/UiDump.hpp"

namespace {

// Holds two fields, while the first test expects three in the saved file: the game fills in the
// rest when it writes its own.
constexpr const char* kReturning = R"({"FramePerSecond":60,"IsFirst":false})";

// Parsing with exceptions off turns a missing or broken file into a discarded value instead of
// throwing here. It reads the disk at each call, so it shows what has been saved up to that frame.
nlohmann::json Saved(const HeadlessApp& app, const char* name) {
  std::ifstream in(app.DataFolder() / name);
  return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

TEST(PlayerSettings, LanguageLargerTextAndFullScreenAreSwitchedInTheOptionsAndSavedInTheirOwnFile) {
  HeadlessApp app;
  app.Stored("PlayerData.json", kReturning);
  // "at" counts frames from the start, and the Frames calls below add up to stops between the
  // taps: 70 with the options open, 120 after English, 170 after Chinese again and 220 after both
  // toggles. Moving a tap means moving the stops with it.
  app.Stored("input.jsonl",
             R"({"at":20,"tap":"btnSetting"}
{"at":50,"tap":"btnOptions"}
{"at":80,"tap":"dropDownLanguage"}
{"at":100,"tapText":"English"}
{"at":140,"tap":"dropDownLanguage"}
{"at":160,"tapText":"中文"}
{"at":200,"tap":"togLargeText"}
{"at":210,"tap":"togFullScreen"}
)");
  // The script must be named before Start for the run to play it.
  app.Config().script = (app.DataFolder() / "input.jsonl").string();
  app.Start();
  app.Frames(70);
  EXPECT_EQ(eng::texts::Language(), "zh") << "a headless first launch is Chinese, whatever the system's";
  EXPECT_EQ(app.App().StateDump()["texts"].value("txtHeader", ""), "选项");
  app.Frames(50);
  EXPECT_EQ(eng::texts::Language(), "en");
  EXPECT_EQ(app.App().StateDump()["texts"].value("txtHeader", ""), "Options") << "the open panel speaks English at once";
  EXPECT_EQ(Saved(app, "GameSettings.json").value("Language", ""), "en");
  app.Frames(50);
  EXPECT_EQ(eng::texts::Language(), "zh");
  EXPECT_EQ(app.App().StateDump()["texts"].value("txtHeader", ""), "选项");
  EXPECT_EQ(Saved(app, "GameSettings.json").value("Language", ""), "zh");
  app.Frames(50);
  EXPECT_FLOAT_EQ(eng::TextGraphic::largeTextScale(), 1.25f) << "larger reading text";
  EXPECT_TRUE(app.App().StateDump()["settings"].value("fullScreen", false));
  nlohmann::json options = Saved(app, "GameSettings.json");
  EXPECT_TRUE(options.value("LargeText", false) && options.value("FullScreen", false)) << options.dump();
  // The files the game has always written keep exactly their fields.
  nlohmann::json player = Saved(app, "PlayerData.json"), music = Saved(app, "MusicData.json");
  // An exact count, so a language or display option that strayed into one of these files would
  // fail here.
  EXPECT_EQ(player.size(), 3u) << player.dump();
  EXPECT_EQ(music.size(), 4u) << music.dump();
}

TEST(PlayerSettings, KeysAndAPadButtonBoundInTheOptionsPlayAfterARestart) {
  // The first run binds J and the pad's B to the jump, and quits.
  TempDir first;
  first.Write("data/PlayerData.json", kReturning);
  // Each binding is a tap on its button followed some frames later by the key to bind, so the
  // options are already waiting when the key comes. Q is bound as well, and the second run pauses
  // with it.
  first.Write("bind.jsonl", R"({"at":20,"tap":"btnSetting"}
{"at":50,"tap":"btnOptions"}
{"at":80,"tap":"btnKeyJump"}
{"at":90,"key":"j","down":true}
{"at":91,"key":"j","down":false}
{"at":100,"tap":"btnPadJump"}
{"at":110,"padDown":"b"}
{"at":111,"padUp":"b"}
{"at":120,"tap":"btnKeyTemp"}
{"at":125,"key":"q","down":true}
{"at":126,"key":"q","down":false}
{"at":140,"quit":true}
)");
  // The real program runs as a process of its own, so nothing held in memory can reach the second
  // launch; what remains is what it wrote to its data folder. The script's quit at frame 140 ends
  // it, and the exit code must be 0.
  std::string cmd = std::string(URGECAT_BINARY) + " --headless --data-dir " + (first / "data").string() + " --script " +
                    (first / "bind.jsonl").string() + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::string settings = first.Read("data/GameSettings.json").value_or("");
  nlohmann::json saved = nlohmann::json::parse(settings, nullptr, false);
  EXPECT_EQ(saved["Keys"].value("btnJump", ""), "j") << settings;
  // Pad buttons are kept apart from keys, under the same action name and with a "pad:" prefix.
  EXPECT_EQ(saved["PadKeys"].value("btnJump", ""), "pad:b") << settings;

  // The next launch plays level 1 with them: J and B jump, space no longer does.
  HeadlessApp app;
  app.Stored("PlayerData.json", kReturning);
  // The settings text is handed over exactly as the first run saved it, and progress is written
  // afresh, so the bindings can come from this file alone.
  app.Stored("GameSettings.json", settings);
  // The jump presses lie 100 frames apart, so the cat is back on the floor before the next one and
  // an earlier jump cannot pass for a later one. Each press is held for two frames.
  app.Stored("input.jsonl", R"({"at":600,"key":"j","down":true}
{"at":602,"key":"j","down":false}
{"at":700,"key":"space","down":true}
{"at":702,"key":"space","down":false}
{"at":800,"padDown":"b"}
{"at":802,"padUp":"b"}
{"at":900,"key":"q","down":true}
{"at":902,"key":"q","down":false}
{"at":960,"key":"q","down":true}
{"at":962,"key":"q","down":false}
)");
  app.Config().startLevel = 1;
  app.Config().script = (app.DataFolder() / "input.jsonl").string();
  app.Start();
  // Asks the manager anew at each use, since there is no cat before the level has loaded.
  auto cat = [] { return LevelDataMgr::Instance()->Player(); };
  // The stops fall 10 frames after each jump press, at 610, 710 and 810, while a jump is still
  // rising.
  app.Frames(610);
  ASSERT_NE(cat(), nullptr);
  EXPECT_GT(cat()->R2d()->velocity().y, 1) << "J jumps";
  app.Frames(100);
  EXPECT_LE(cat()->R2d()->velocity().y, 0.01f) << "space does not";
  // The speed alone could miss a jump still waiting to be carried out, so the trigger is checked
  // too.
  EXPECT_FALSE(cat()->StateMachine->MoveData.IsJumpTrigger);
  app.Frames(100);
  EXPECT_GT(cat()->R2d()->velocity().y, 1) << "the pad's B jumps";
  // Frame 930 is 30 frames after the first Q and the later stop at 990 is 28 after the second is
  // let go, which gives the panel time to finish opening or closing.
  app.Frames(120);
  EXPECT_EQ(uidump::PanelState(app.App().StateDump(), "GamePausePanel"), "shown") << "Q pauses";
  app.Frames(60);
  EXPECT_EQ(uidump::PanelState(app.App().StateDump(), "GamePausePanel"), "hidden") << "and Q goes on";
}
