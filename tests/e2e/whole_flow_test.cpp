// The first launch replayed from tests/e2e/whole_flow.jsonl: opening story, every level of the
// table through their result panels, the closing story and the menu. Once through the game binary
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

// The shipped level table, in its order.
nlohmann::json levelTable() { return readJson(std::filesystem::path(URGECAT_SOURCE_ASSETS) / "data/SceneInfos.json"); }

// The music of every level in order, then the closing story's and the menu's.
std::vector<std::string> musicOnTheWay() {
  std::vector<std::string> out;
  for (const auto& info : levelTable()) out.push_back(info["MusicRes"]);
  out.push_back("EndMusic");
  out.push_back("BKMusic");
  return out;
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
  EXPECT_EQ(state["musicPlayed"], nlohmann::json(musicOnTheWay()))
      << "every track asked for, the closing story's among them";

  nlohmann::json saved = readJson(data / "PlayerData.json");
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["IsFirst"], false);
  for (const auto& info : levelTable()) {
    std::string level = std::to_string(info["Id"].get<int>());
    EXPECT_EQ(saved["UnLockLevel"][level], true) << "level " << level;
  }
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
      40000);

  std::vector<std::string> wantScenes{"Init", "Plot"}, wantResults;
  for (const auto& info : levelTable()) {
    wantScenes.push_back(info["Name"]);
    if (info["NextId"].get<int>() >= 0) wantResults.push_back(info["Name"].get<std::string>() + " won");
  }
  wantScenes.push_back("Plot");
  wantScenes.push_back("MenuScene");
  EXPECT_EQ(scenes, wantScenes);
  EXPECT_EQ(results, wantResults) << "the last level goes straight on to the closing story";
  EXPECT_TRUE(resultFrozeTime) << "game time stands still under the result panel";
  EXPECT_EQ(music, musicOnTheWay());
  EXPECT_TRUE(endMusicWithClosingStory);
  EXPECT_EQ(eng::Time::timeScale(), 1);
}
