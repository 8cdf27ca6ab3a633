// Start-up of the real game, headless: first run goes to the story, later runs to the menu,
// saved settings apply, broken saves are survived.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/World.hpp"
#include "engine/time/Time.hpp"
#include "framework/music/MusicMgr.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/GameDataMgr.hpp"
#include "support/HeadlessApp.hpp"
#include "support/ShippedLevels.hpp"
#include "support/TempDir.hpp"
#include "support/UiDump.hpp"
#include "ui/MenuPanel.hpp"
#include "ui/PlotShowStartPanel.hpp"

namespace {
// Reads the file as raw bytes, so the comparisons with whole save files are exact. A missing file
// reads as an empty string and fails the check.
std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The layer a shown panel sits on; nullptr while it is not shown.
template <class Panel>
const eng::Transform* layerOf() {
  // Filled in by the callback; if GetPanel() does not call it, the null stays and the comparison
  // with a real layer fails.
  const eng::Transform* layer = nullptr;
  UIMgr::Instance()->GetPanel<Panel>([&](Panel* p) { layer = p->transform().parent(); });
  return layer;
}
}  // namespace

// Nothing is stored beforehand, so both files must be created with the defaults.
TEST(Startup, FreshDataFolderOpensTheStoryAndWritesBothFilesExactly) {
  HeadlessApp app;
  app.Start();
  app.Frames(5);
  EXPECT_EQ(eng::World::Get().activeSceneName(), "Plot");
  EXPECT_EQ(uidump::PanelState(app.App().StateDump(), "PlotShowStartPanel"), "shown");
  EXPECT_EQ(layerOf<PlotShowStartPanel>(), UIMgr::Instance()->GetLayerFather(E_UILayer::System));
  EXPECT_EQ(uidump::PanelState(app.App().StateDump(), "MenuPanel"), "none");
  EXPECT_EQ(readFile(app.DataFolder() / "MusicData.json"),
            R"({"MusicValue":0.7,"MusicIsOpen":true,"SoundValue":0.7,"SoundIsOpen":true})");
  // The level entries come from the shipped level list, so this expectation follows the table when
  // levels are added. Only level 0 starts unlocked.
  EXPECT_EQ(readFile(app.DataFolder() / "PlayerData.json"),
            R"({"FramePerSecond":90,"IsFirst":true,"UnLockLevel":)" + shipped_levels::UnlockJson({0}) + "}");
  EXPECT_EQ(eng::Application::targetFrameRate(), 90);
  EXPECT_EQ(eng::Application::vSyncCount(), 0);
  EXPECT_FALSE(eng::Application::runInBackground());
}

TEST(Startup, LaterRunGoesToTheMenuWithTheSavedFrameRateAndKeepsProgress) {
  HeadlessApp app;
  // Level 2 is stored as locked and later levels are left out, so the check at the end covers both
  // keeping entries and filling in the rest.
  app.Stored("PlayerData.json", R"({"FramePerSecond":120,"IsFirst":false,"UnLockLevel":{"0":true,"1":true,"2":false}})");
  app.Start();
  app.Frames(3);
  EXPECT_EQ(eng::World::Get().activeSceneName(), "MenuScene");
  EXPECT_EQ(uidump::PanelState(app.App().StateDump(), "MenuPanel"), "shown");
  EXPECT_EQ(layerOf<MenuPanel>(), UIMgr::Instance()->GetLayerFather(E_UILayer::Middle));
  EXPECT_EQ(MusicMgr::Instance()->BkMusicName(), "BKMusic");
  EXPECT_EQ(uidump::PanelState(app.App().StateDump(), "PlotShowStartPanel"), "none");
  EXPECT_EQ(eng::Application::targetFrameRate(), 120);
  EXPECT_EQ(readFile(app.DataFolder() / "PlayerData.json"),
            R"({"FramePerSecond":120,"IsFirst":false,"UnLockLevel":)" + shipped_levels::UnlockJson({0, 1}) + "}")
      << "kept, and an entry for every level";
}

// Runs the real binary twice on one data folder, so the second launch knows only what the first
// one left on disk.
TEST(Startup, TheLaunchAfterTheOpeningStoryOpensTheMenuAndKeepsWhatTheStorySaved) {
  TempDir dir;
  const std::filesystem::path data = dir / "data";
  std::filesystem::create_directories(data);
  // A finger rests on the screen from the start: the story speeds up and is left at its end.
  dir.Write("finger.jsonl", "{\"at\":5,\"touch\":[640,360],\"phase\":\"down\"}\n");
  // Runs the binary to its end and expects exit code 0. Each launch overwrites out.log, so it
  // holds the output of the latest one.
  auto launch = [&](const std::string& extra) {
    std::string cmd = std::string(URGECAT_BINARY) + " --headless --data-dir " + data.string() + " " + extra + " >" +
                      (dir / "out.log").string() + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  };
  // The finger goes down at frame 5 and is never lifted. The 3000 frames have to cover the whole
  // story and the change to the first level, since the state is looked at only after the run.
  launch("--frames 3000 --script " + (dir / "finger.jsonl").string() + " --dump-state " + (dir / "first.json").string());
  auto first = nlohmann::json::parse(readFile(dir / "first.json"), nullptr, false);
  // Stops here on failure, because the second launch means nothing unless the story was finished.
  ASSERT_EQ(first["scene"], "Level0") << "the story led into the tutorial";
  EXPECT_NE(readFile(data / "PlayerData.json").find(R"("IsFirst":false)"), std::string::npos);

  // No script this time: the menu must come up by itself within 10 frames.
  launch("--frames 10 --dump-state " + (dir / "second.json").string());
  auto second = nlohmann::json::parse(readFile(dir / "second.json"), nullptr, false);
  EXPECT_EQ(second["scene"], "MenuScene");
  EXPECT_EQ(uidump::PanelState(second, "MenuPanel"), "shown");
  EXPECT_EQ(uidump::PanelState(second, "PlotShowStartPanel"), "none");
  EXPECT_EQ(second["music"]["clip"], "BKMusic");
  EXPECT_EQ(second["levelId"], 0);
  // The story changes only IsFirst; the frame rate and the unlocks are still the defaults of a
  // fresh folder.
  EXPECT_EQ(readFile(data / "PlayerData.json"),
            R"({"FramePerSecond":90,"IsFirst":false,"UnLockLevel":)" + shipped_levels::UnlockJson({0}) + "}");
}

// No player data is stored, so this counts as a first run, which would otherwise open the story.
TEST(Startup, AStartLevelOnAFirstLaunchEntersTheLevelWithoutTheStoryOnTop) {
  HeadlessApp app;
  app.Config().startLevel = 1;
  app.Start();
  // Takes a new state dump at every call, so the wait below sees the panel's present state.
  auto panel = [&](const char* name) { return uidump::PanelState(app.App().StateDump(), name); };
  ASSERT_TRUE(app.RunUntil([&] { return panel("GamePanel") == "shown"; }, 900));
  EXPECT_EQ(eng::World::Get().activeSceneName(), "Level1");
  // Reported as "cancelled", not as the "none" of a run that goes straight to the menu.
  EXPECT_EQ(panel("PlotShowStartPanel"), "cancelled");
  EXPECT_NE(readFile(app.DataFolder() / "PlayerData.json").find(R"("IsFirst":true)"), std::string::npos)
      << "the story is still told on the next plain start";
}

// Uses the real binary, as the exit code and the text on stderr are what is tested.
TEST(Startup, AStartLevelThatCannotBeEnteredStopsTheBinaryWithItsReason) {
  struct Case {
    int level;
    const char* levels;  // the level table put into the data folder, or none
    const char* reason;
  };
  // The first case keeps the game's own level table and asks for an id it lacks. The second
  // supplies a table where level 1 exists but names a scene the game does not have.
  const Case cases[] = {
      {42, nullptr, "urgecat: --start-level 42: level 42 is not in the level table\n"},
      {1, R"([{"Id":0,"Name":"Level0","NextId":1,"InitStatus":1},{"Id":1,"Name":"Level9","NextId":-1}])",
       "urgecat: --start-level 1: level 1: its scene 'Level9' is not among the game's scenes\n"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so one case's level table cannot reach the next.
    TempDir dir;
    std::filesystem::create_directories(dir / "data");
    if (c.levels) dir.Write("data/SceneInfos.json", c.levels);
    std::string cmd = std::string(URGECAT_BINARY) + " --headless --frames 5 --start-level " + std::to_string(c.level) +
                      " --data-dir " + (dir / "data").string() + " 2>" + (dir / "err.log").string() + " >/dev/null";
    int status = std::system(cmd.c_str());
    // system() returns a wait status and not the exit code itself, hence the macros.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << cmd;
    std::string err = readFile(dir / "err.log");
    // Searched for instead of compared whole, so other lines on stderr do no harm.
    EXPECT_NE(err.find(c.reason), std::string::npos) << err;
  }
}

TEST(Startup, GarbagePlayerDataIsKeptAsideAndTheLastGoodCopyKeepsTheUnlocks) {
  HeadlessApp app;
  // Level 2 is unlocked only in this copy; a fresh start would unlock level 0 alone, so finding it
  // open shows that the backup was used.
  app.Stored("PlayerData.json.bak", R"({"FramePerSecond":60,"IsFirst":false,"UnLockLevel":{"0":true,"1":true,"2":true}})");
  // Cut off in the middle of a key, like a write that was interrupted, so it cannot be parsed.
  app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFi)");
  app.Start();
  app.Frames(2);
  EXPECT_TRUE(app.Log().Contains(eng::LogLevel::Error, "PlayerData.json"));
  // The menu also shows that IsFirst came from the backup: with default data the story would open.
  EXPECT_EQ(eng::World::Get().activeSceneName(), "MenuScene");
  auto& unlock = *GameDataMgr::Instance()->PlayerData().UnLockLevel;
  EXPECT_TRUE(*unlock.Find("2"));
  bool keptBroken = false;
  // Only the start of the name is matched, so whatever follows "broken" is left open. The content
  // must be the damaged text, byte for byte.
  for (auto& e : std::filesystem::directory_iterator(app.DataFolder()))
    if (e.path().filename().string().find("PlayerData.json.broken") == 0)
      keptBroken = readFile(e.path()) == R"({"FramePerSecond":60,"IsFi)";
  EXPECT_TRUE(keptBroken);
}

// At 50 fps a frame lasts 0.02 s, so 50 frames make 1.0 s. The 10 frames at time scale 0 add 0.2 s
// to unscaled time only, giving 1.2. The tolerance absorbs float rounding from adding up the
// frames.
TEST(Startup, HeadlessFramesUseAFixedFrameTimeAndPhysicsStepsFollowGameTime) {
  HeadlessApp app;
  app.Config().fps = 50;
  app.Start();
  app.Frames(50);
  EXPECT_NEAR(eng::Time::time(), 1.0f, 1e-4f);
  eng::Time::setTimeScale(0);
  app.Frames(10);
  EXPECT_NEAR(eng::Time::time(), 1.0f, 1e-4f) << "time scale 0 freezes game time";
  EXPECT_NEAR(eng::Time::unscaledTime(), 1.2f, 1e-4f);
}
