// The first launch replayed from tests/e2e/whole_flow.jsonl: opening story, every level
// through their result panels, the closing story and the menu. Once through the game binary
// exactly as a player's machine would run it, once in process to watch the way there.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "data/SceneInfo.hpp"
#include "engine/core/World.hpp"
#include "engine/time/Time.hpp"
#include "framework/music/MusicMgr.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/GameDataMgr.hpp"
#include "support/HeadlessApp.hpp"
#include "support/TempDir.hpp"
#include "support/UiDump.hpp"

namespace {

const std::string kScript = std::string(URGECAT_SOURCE_DIR) + "/tests/e2e/whole_flow.jsonl";

nlohmann::json readJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in, nullptr, false);
}

// Appends `value` unless it repeats the last entry.
void note(std::vector<std::string>& seen, const std::string& value) {
  if (seen.empty() || seen.back() != value) seen.push_back(value);
}

}  // namespace

TEST(WholeFlow, TheBinaryEndsInTheMenuWithTheStoryToldAndEveryLevelUnlocked) {
  TempDir dir;
  auto data = dir / "data";
  auto dump = dir / "state.json";
  std::string cmd = std::string(URGECAT_BINARY) + " --headless --script " + kScript + " --dump-state " + dump.string() +
                    " --data-dir " + data.string() + " >" + (dir / "out.log").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  nlohmann::json state = readJson(dump);
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["scene"], "MenuScene");
  EXPECT_EQ(state["panels"]["MenuPanel"], "shown");
  EXPECT_EQ(state["panels"]["PlotShowEndPanel"], "hidden") << "the closing story was shown and left";
  EXPECT_EQ(state["music"]["clip"], "BKMusic");
  EXPECT_EQ(state["musicPlayed"], nlohmann::json::array({"Level0Music", "Level1Music", "Level2Music", "Level5Music",
                                                         "Level6Music", "EndMusic", "BKMusic"}))
      << "every track asked for, the closing story's among them";

  nlohmann::json saved = readJson(data / "PlayerData.json");
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["IsFirst"], false);
  for (const char* level : {"0", "1", "2", "5", "6"}) EXPECT_EQ(saved["UnLockLevel"][level], true) << "level " << level;
}

TEST(WholeFlow, TheWayThereGoesThroughEveryScreenInOrder) {
  HeadlessApp app;
  app.Config().script = kScript;
  app.Config().fps = 0;  // the saved frame rate, as the binary runs it
  app.Start();

  std::vector<std::string> scenes, music, results;
  bool endMusicWithClosingStory = false;
  bool resultFrozeTime = true;
  long resultFrames = 0;
  app.RunUntil(
      [&] {
        note(scenes, eng::World::Get().activeSceneName());
        const std::string& clip = MusicMgr::Instance()->BkMusicName();
        if (!clip.empty()) note(music, clip);
        auto shown = [](std::string_view panel) {
          for (const auto& [name, state] : UIMgr::Instance()->PanelStates())
            if (name == panel) return state == "shown";
          return false;
        };
        if (shown("PlotShowEndPanel") && clip == "EndMusic") endMusicWithClosingStory = true;
        resultFrames = shown("GameOverPanel") ? resultFrames + 1 : 0;
        if (resultFrames == 2) {
          auto dump = app.App().StateDump();
          resultFrozeTime = resultFrozeTime && eng::Time::timeScale() == 0;
          const SceneInfo* info = GameDataMgr::Instance()->sceneInfoDic.Find(dump["levelId"].get<int>());
          bool winView = uidump::Control(dump, "GameOverPanel", "btnNext").value("active", false);
          results.push_back(eng::World::Get().activeSceneName() + (winView ? " won" : " lost"));
          EXPECT_EQ(dump["texts"]["txtOverDp"], info && info->WinDp ? *info->WinDp : "?");
        }
        return false;
      },
      24000);

  EXPECT_EQ(scenes, (std::vector<std::string>{"Init", "Plot", "Level0", "Level1", "Level2", "Level5", "Level6", "Plot",
                                              "MenuScene"}));
  EXPECT_EQ(results, (std::vector<std::string>{"Level0 won", "Level1 won", "Level2 won", "Level5 won"}))
      << "the last level goes straight on to the closing story";
  EXPECT_TRUE(resultFrozeTime) << "game time stands still under the result panel";
  EXPECT_EQ(music, (std::vector<std::string>{"Level0Music", "Level1Music", "Level2Music", "Level5Music", "Level6Music",
                                             "EndMusic", "BKMusic"}));
  EXPECT_TRUE(endMusicWithClosingStory);
  EXPECT_EQ(eng::Time::timeScale(), 1);
}
