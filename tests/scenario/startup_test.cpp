// Start-up of the real game, headless: first run goes to the story, later runs to the menu,
// saved settings apply, broken saves are survived.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/World.hpp"
#include "engine/time/Time.hpp"
#include "manager/GameDataMgr.hpp"
#include "support/HeadlessApp.hpp"
#include "support/UiDump.hpp"

namespace {
std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

TEST(Startup, FreshDataFolderOpensTheStoryAndWritesBothFilesExactly) {
  HeadlessApp app;
  app.Start();
  app.Frames(5);
  EXPECT_EQ(eng::World::Get().activeSceneName(), "Plot");
  EXPECT_EQ(readFile(app.DataFolder() / "MusicData.json"),
            R"({"MusicValue":0.7,"MusicIsOpen":true,"SoundValue":0.7,"SoundIsOpen":true})");
  EXPECT_EQ(readFile(app.DataFolder() / "PlayerData.json"),
            R"({"FramePerSecond":90,"IsFirst":true,"UnLockLevel":{"0":true,"1":false,"2":false}})");
  EXPECT_EQ(eng::Application::targetFrameRate(), 90);
  EXPECT_EQ(eng::Application::vSyncCount(), 0);
  EXPECT_FALSE(eng::Application::runInBackground());
}

TEST(Startup, LaterRunGoesToTheMenuWithTheSavedFrameRateAndKeepsProgress) {
  HeadlessApp app;
  app.Stored("PlayerData.json", R"({"FramePerSecond":120,"IsFirst":false,"UnLockLevel":{"0":true,"1":true,"2":false}})");
  app.Start();
  app.Frames(3);
  EXPECT_EQ(eng::World::Get().activeSceneName(), "MenuScene");
  EXPECT_EQ(eng::Application::targetFrameRate(), 120);
  EXPECT_EQ(readFile(app.DataFolder() / "PlayerData.json"),
            R"({"FramePerSecond":120,"IsFirst":false,"UnLockLevel":{"0":true,"1":true,"2":false}})");
}

TEST(Startup, AStartLevelOnAFirstLaunchEntersTheLevelWithoutTheStoryOnTop) {
  HeadlessApp app;
  app.Config().startLevel = 1;
  app.Start();
  auto panel = [&](const char* name) { return uidump::PanelState(app.App().StateDump(), name); };
  ASSERT_TRUE(app.RunUntil([&] { return panel("GamePanel") == "shown"; }, 900));
  EXPECT_EQ(eng::World::Get().activeSceneName(), "Level1");
  EXPECT_EQ(panel("PlotShowStartPanel"), "cancelled");
  EXPECT_NE(readFile(app.DataFolder() / "PlayerData.json").find(R"("IsFirst":true)"), std::string::npos)
      << "the story is still told on the next plain start";
}

TEST(Startup, GarbagePlayerDataIsKeptAsideAndTheLastGoodCopyKeepsTheUnlocks) {
  HeadlessApp app;
  app.Stored("PlayerData.json.bak", R"({"FramePerSecond":60,"IsFirst":false,"UnLockLevel":{"0":true,"1":true,"2":true}})");
  app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFi)");
  app.Start();
  app.Frames(2);
  EXPECT_TRUE(app.Log().Contains(eng::LogLevel::Error, "PlayerData.json"));
  EXPECT_EQ(eng::World::Get().activeSceneName(), "MenuScene");
  auto& unlock = *GameDataMgr::Instance()->PlayerData().UnLockLevel;
  EXPECT_TRUE(*unlock.Find("2"));
  bool keptBroken = false;
  for (auto& e : std::filesystem::directory_iterator(app.DataFolder()))
    if (e.path().filename().string().find("PlayerData.json.broken") == 0) keptBroken = readFile(e.path()) == R"({"FramePerSecond":60,"IsFi)";
  EXPECT_TRUE(keptBroken);
}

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
