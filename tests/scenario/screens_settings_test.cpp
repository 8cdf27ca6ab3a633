// Settings and pause headless with scripted taps and drags: the saved settings shown, every
// change applied and saved at once with the right sounds, the ways out of both panels, and
// game time under the pause panel.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/World.hpp"
#include "engine/time/Time.hpp"
#include "framework/scene/SceneMgr.hpp"
#include "framework/ui/UIMgr.hpp"
#include "support/HeadlessApp.hpp"
#include "support/UiDump.hpp"
#include "ui/GamePausePanel.hpp"

namespace {

using uidump::Json;

// Reads the whole file as raw bytes, so the exact comparisons below also see whitespace and line
// ends. A file that cannot be opened gives an empty string, which fails the caller's check instead
// of throwing.
std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Writes one JSON event per line into the data folder and points the config at it. Each test calls
// it before Start(), with "at" naming the frame of the event.
void script(HeadlessApp& app, const std::vector<std::string>& lines) {
  std::string text;
  for (auto& l : lines) text += l + "\n";
  app.Config().script = (app.DataFolder() / "input.jsonl").string();
  app.Stored("input.jsonl", text);
}

// Counts the log's save messages for one file, so a save that leaves the content unchanged counts
// too. The count runs from the start of the app, so callers compare it with an earlier count.
size_t saves(const HeadlessApp& app, const char* file) {
  return app.Log().Count("保存路径: " + (app.DataFolder() / file).string());
}

// The two volumes differ and so do the two switches, so a control wired to the wrong setting shows
// up.
constexpr const char* kMusic = R"({"MusicValue":0.5,"MusicIsOpen":true,"SoundValue":0.4,"SoundIsOpen":false})";

}  // namespace

TEST(Settings, ShowTheSavedSettingsAndSaveBothFilesAtEveryChangeWithTheRightSounds) {
  HeadlessApp app;
  app.Stored("MusicData.json", kMusic);
  app.Stored("PlayerData.json", R"({"FramePerSecond":90,"IsFirst":false})");
  // The events lie at least five frames apart, which leaves room for a check between one change
  // and the next: the drag at 40 is checked by frame 41, before the drag at 45.
  script(app, {R"({"at":10,"tap":"btnSetting"})", R"({"at":30,"tap":"togMusic"})", R"({"at":40,"drag":"sliderMusic","to":0.3})",
               R"({"at":45,"drag":"sliderSound","to":0.25})", R"({"at":50,"tap":"togSound"})", R"({"at":60,"tap":"dropDownFPS"})",
               R"({"at":70,"tapText":"120"})"});
  app.Start();
  app.Frames(25);
  auto dump = app.App().StateDump();
  // An assertion that stops the test, because all the control lookups below need this panel.
  ASSERT_EQ(uidump::PanelState(dump, "SettingPanel"), "shown");
  EXPECT_EQ(uidump::Control(dump, "SettingPanel", "togMusic")["value"], true);
  EXPECT_EQ(uidump::Control(dump, "SettingPanel", "togSound")["value"], false);
  EXPECT_EQ(uidump::Control(dump, "SettingPanel", "sliderMusic")["value"], 0.5);
  EXPECT_EQ(uidump::Control(dump, "SettingPanel", "sliderSound")["value"], 0.4);
  EXPECT_EQ(uidump::Control(dump, "SettingPanel", "dropDownFPS")["text"], "90");
  // Baseline taken after the panel has opened, so saves made during start-up or by opening it are
  // not counted as changes.
  size_t music = saves(app, "MusicData.json"), player = saves(app, "PlayerData.json");

  struct Step {
    int untilFrame;
    // The list is cumulative: "气泡_2" comes from the button at frame 10, the first "气泡_1" from the
    // music toggle at 30 and the second from the sound toggle at 50.
    std::vector<std::string> sounds;  // all sounds asked for so far
  };
  // Toggles click with "气泡_1"; sliders and the dropdown are silent.
  for (const Step& step : {Step{32, {"气泡_2", "气泡_1"}}, Step{41, {"气泡_2", "气泡_1"}}, Step{46, {"气泡_2", "气泡_1"}},
                           Step{52, {"气泡_2", "气泡_1", "气泡_1"}}, Step{72, {"气泡_2", "气泡_1", "气泡_1"}}}) {
    app.RunUntil([&] { return eng::Time::frameCount() >= step.untilFrame; }, 100);
    // Each step must add exactly one save of both files, even when only one file's setting
    // changed. The last step spans two taps, opening the dropdown at 60 and choosing at 70, and
    // together they may save only once.
    ++music, ++player;
    EXPECT_EQ(saves(app, "MusicData.json"), music) << "by frame " << step.untilFrame;
    EXPECT_EQ(saves(app, "PlayerData.json"), player) << "by frame " << step.untilFrame;
    EXPECT_EQ(app.App().StateDump()["soundsPlayed"], Json(step.sounds)) << "by frame " << step.untilFrame;
  }
  // The text must match exactly, which fixes the key order and the number format too: 0.3 must not
  // come out as 0.30000001. Both switches are the reverse of what was stored, after one tap each.
  EXPECT_EQ(readFile(app.DataFolder() / "MusicData.json"),
            R"({"MusicValue":0.3,"MusicIsOpen":false,"SoundValue":0.25,"SoundIsOpen":true})");
  // Only the changed entry is searched for, since this file holds further player data beside the
  // frame rate.
  EXPECT_NE(readFile(app.DataFolder() / "PlayerData.json").find("\"FramePerSecond\":120"), std::string::npos);
  EXPECT_TRUE(app.Log().Contains("当前帧率为120"));
  EXPECT_EQ(eng::Application::targetFrameRate(), 120);
  dump = app.App().StateDump();
  // Mute is the reverse of MusicIsOpen, now false. The volume keeps the dragged 0.3 while muted.
  EXPECT_EQ(dump["music"]["mute"], true);
  EXPECT_EQ(dump["music"]["volume"], 0.3);
  EXPECT_EQ(uidump::Control(dump, "SettingPanel", "dropDownFPS")["text"], "120");
}

// Which option a saved frame rate shows; others leave the one shown before.
class SettingsFrameRate : public ::testing::TestWithParam<std::pair<int, std::string>> {};

// The saved number is spliced between two raw strings, giving for example
// {"FramePerSecond":75,"IsFirst":false}. IsFirst is false so that the game starts on the menu,
// where the settings button is.
TEST_P(SettingsFrameRate, PicksItsOption) {
  HeadlessApp app;
  app.Stored("PlayerData.json", R"({"FramePerSecond":)" + std::to_string(GetParam().first) + R"(,"IsFirst":false})");
  script(app, {R"({"at":10,"tap":"btnSetting"})"});
  app.Start();
  app.Frames(20);
  EXPECT_EQ(uidump::Control(app.App().StateDump(), "SettingPanel", "dropDownFPS")["text"], GetParam().second);
}

// 75 matches no option and must show "90". Test names are built from the saved rate, because the
// shown text "90" occurs twice and names have to be unique.
INSTANTIATE_TEST_SUITE_P(Saved, SettingsFrameRate,
                         ::testing::Values(std::pair<int, std::string>{60, "60"}, std::pair<int, std::string>{90, "90"},
                                           std::pair<int, std::string>{120, "120"}, std::pair<int, std::string>{75, "90"}),
                         [](const auto& info) { return "Fps" + std::to_string(info.param.first); });

// "btnClose" is tapped twice and must reach the panel shown at that moment: the credits at frame
// 30, the settings at 40. The checks fall between taps, at about frames 25, 35 and 45.
TEST(Settings, ButtonsLeadToTheCreditsBackAndToTheMenuAndTheExitQuits) {
  HeadlessApp app;
  app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
  script(app, {R"({"at":10,"tap":"btnSetting"})", R"({"at":20,"tap":"btnPersonal"})", R"({"at":30,"tap":"btnClose"})",
               R"({"at":40,"tap":"btnClose"})", R"({"at":50,"tap":"btnSetting"})", R"({"at":60,"tap":"btnExit"})"});
  app.Start();
  app.Frames(25);
  auto dump = app.App().StateDump();
  EXPECT_EQ(uidump::PanelState(dump, "SettingPanel"), "hidden");
  EXPECT_EQ(uidump::PanelState(dump, "PersonalPanel"), "shown");
  // The default "" makes a missing credits text fail in the same way as an empty one.
  EXPECT_NE(dump["texts"].value("txtCredits", ""), "");
  app.Frames(10);
  dump = app.App().StateDump();
  EXPECT_EQ(uidump::PanelState(dump, "PersonalPanel"), "hidden");
  EXPECT_EQ(uidump::PanelState(dump, "SettingPanel"), "shown");
  app.Frames(10);
  EXPECT_EQ(uidump::PanelState(app.App().StateDump(), "MenuPanel"), "shown");
  // Frames() returns how many frames really ran. The exit tap at 60 comes about 15 frames into
  // this call, so a full 100 would mean the game went on.
  EXPECT_LT(app.Frames(100), 100) << "the settings' exit ends the game";
  // One click for each of the six taps, the one that quits included.
  EXPECT_EQ(app.App().StateDump()["soundsPlayed"], Json(std::vector<std::string>(6, "气泡_2")));
}

TEST(Pause, StopsGameTimeTheMomentItShowsResumesOnCloseAndLeavesForTheMenuOnlyOnceItHasLoaded) {
  HeadlessApp app;
  app.Stored("MusicData.json", kMusic);
  app.Stored("PlayerData.json", R"({"FramePerSecond":120,"IsFirst":false})");
  script(app, {R"({"at":20,"tap":"togSound"})", R"({"at":30,"tap":"btnClose"})", R"({"at":60,"tap":"btnExit"})"});
  app.Start();
  // Away from the menu, as in a level; the HUD's pause button opens the panel.
  SceneMgr::Instance()->LoadScene("Plot");
  app.Frames(3);
  // Starts at a value the time scale does not take here, so the check for 0 also fails if the
  // callback never runs.
  float timeScaleInShow = -1;
  UIMgr::Instance()->ShowPanel<GamePausePanel>(E_UILayer::Top,
                                               [&](GamePausePanel*) { timeScaleInShow = eng::Time::timeScale(); });
  app.Frames(3);
  EXPECT_EQ(timeScaleInShow, 0);
  auto dump = app.App().StateDump();
  EXPECT_EQ(uidump::Control(dump, "GamePausePanel", "togSound")["value"], false);
  EXPECT_EQ(uidump::Control(dump, "GamePausePanel", "sliderMusic")["value"], 0.5);
  EXPECT_EQ(uidump::Control(dump, "GamePausePanel", "dropDownFPS")["text"], "120");
  // Compared for exact equality later: at time scale 0 nothing may be added to game time, not even
  // a rounding error.
  float frozen = eng::Time::time();
  app.Frames(20);  // through the toggle
  EXPECT_EQ(eng::Time::time(), frozen);
  EXPECT_NE(readFile(app.DataFolder() / "MusicData.json").find("\"SoundIsOpen\":true"), std::string::npos);

  app.Frames(10);  // "btnClose"
  EXPECT_EQ(uidump::PanelState(app.App().StateDump(), "GamePausePanel"), "hidden");
  EXPECT_EQ(eng::Time::timeScale(), 1);
  app.Frames(5);
  EXPECT_GT(eng::Time::time(), frozen);

  UIMgr::Instance()->ShowPanel<GamePausePanel>(E_UILayer::Top);
  // Runs past the exit tap at frame 60, so the loop below starts with the menu already asked for.
  ASSERT_TRUE(app.RunUntil([] { return eng::Time::frameCount() > 61; }, 60));
  // The menu loads in the background; until it is there the level stays paused.
  int waited = 0;
  // The limit of 30 frames keeps a load that never ends from hanging the test; the scene check
  // after the loop then fails.
  while (eng::World::Get().activeSceneName() != "MenuScene" && waited < 30) {
    EXPECT_EQ(uidump::PanelState(app.App().StateDump(), "GamePausePanel"), "shown");
    EXPECT_EQ(eng::Time::timeScale(), 0);
    app.Frames(1);
    ++waited;
  }
  // At least one frame must have been spent waiting, otherwise the checks inside the loop never
  // ran.
  EXPECT_GT(waited, 0) << "the load takes frames";
  app.Frames(2);
  dump = app.App().StateDump();
  EXPECT_EQ(dump["scene"], "MenuScene");
  EXPECT_EQ(uidump::PanelState(dump, "GamePausePanel"), "hidden");
  EXPECT_EQ(uidump::PanelState(dump, "MenuPanel"), "shown");
  EXPECT_EQ(eng::Time::timeScale(), 1);
  // The toggle, the close button and the exit button, in that order. Both times the panel was
  // opened from code, which adds no sound.
  EXPECT_EQ(dump["soundsPlayed"], Json::array({"气泡_1", "气泡_2", "气泡_2"}));
}

TEST(Pause, OverALevelTheHudsButtonFreezesTheMeterAndTheExitPutsTheHudAwayWithTheLevel) {
  HeadlessApp app;
  app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
  script(app, {R"({"at":400,"tap":"btnTemp"})", R"({"at":430,"tap":"btnClose"})", R"({"at":460,"tap":"btnTemp"})",
               R"({"at":490,"tap":"btnExit"})"});
  app.Config().startLevel = 1;
  app.Start();
  // Runs up to an absolute frame number and returns whether it was reached within 600 more frames.
  auto frame = [&](int f) { return app.RunUntil([&] { return eng::Time::frameCount() >= f; }, 600); };
  // Needs a player in the state dump, so it is called only while the level is loaded; after the
  // exit that entry is null.
  auto meter = [&] { return app.App().StateDump()["player"]["CurValue"].get<float>(); };
  ASSERT_TRUE(frame(400));
  ASSERT_EQ(uidump::PanelState(app.App().StateDump(), "GamePanel"), "shown") << "the HUD is up by now";

  ASSERT_TRUE(frame(410));
  auto dump = app.App().StateDump();
  EXPECT_EQ(uidump::PanelState(dump, "GamePausePanel"), "shown");
  EXPECT_EQ(dump["timeScale"], 0);
  float frozen = meter();
  // Stops just short of the close tap at 430, so the meter is watched for 18 frames of pause.
  ASSERT_TRUE(frame(428));
  EXPECT_EQ(meter(), frozen) << "the urge meter stands still under the pause";

  ASSERT_TRUE(frame(440));  // "btnClose": the level goes on
  EXPECT_EQ(uidump::PanelState(app.App().StateDump(), "GamePausePanel"), "hidden");
  EXPECT_GT(meter(), frozen);

  ASSERT_TRUE(frame(470));  // paused again, by the HUD, over the same level
  EXPECT_EQ(uidump::PanelState(app.App().StateDump(), "GamePausePanel"), "shown");
  EXPECT_EQ(eng::Time::timeScale(), 0);
  // The exit tap comes at 490, about 20 frames into this wait, which leaves some 40 for the menu
  // to load.
  ASSERT_TRUE(app.RunUntil([] { return eng::World::Get().activeSceneName() == "MenuScene"; }, 60));
  app.Frames(2);
  dump = app.App().StateDump();
  EXPECT_EQ(uidump::PanelState(dump, "GamePausePanel"), "hidden");
  EXPECT_EQ(uidump::PanelState(dump, "GamePanel"), "hidden") << "the HUD leaves with the level";
  EXPECT_EQ(uidump::PanelState(dump, "MenuPanel"), "shown");
  EXPECT_TRUE(dump["player"].is_null());
  EXPECT_EQ(dump["timeScale"], 1);
  // The HUD's pause button is silent; the pause panel's buttons click.
  EXPECT_EQ(dump["soundsPlayed"], Json::array({"气泡_2", "气泡_2"}));
}
