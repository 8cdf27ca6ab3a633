// The first launch replayed from tests/e2e/whole_flow.jsonl: opening story, every level
// through its result panel, the closing story and the menu. Once through the game binary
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
#include "support/ShippedLevels.hpp"
#include "support/TempDir.hpp"
#include "support/UiDump.hpp"

namespace {

const std::string kScript = std::string(URGECAT_SOURCE_DIR) + "/tests/e2e/whole_flow.jsonl";

// With exceptions turned off, a missing or malformed file gives a discarded value instead of a
// throw; the is_object assertions then catch it.
nlohmann::json readJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in, nullptr, false);
}

// What the way through every shipped level asks for: its scenes, and the music tracks in order.
std::vector<std::string> scenesOfTheWay() {
  std::vector<std::string> way{"Init", "Plot"};
  for (const auto& level : shipped_levels::All()) way.push_back(level.scene);
  // The Plot scene comes a second time, now for the closing story.
  way.insert(way.end(), {"Plot", "MenuScene"});
  return way;
}

// Neighbouring levels that share a track give one entry, because note folds repeats in the
// observed list in the same way: level tracks A, A, B, A become A, B, A.
std::vector<std::string> musicOfTheWay() {
  std::vector<std::string> way;
  for (const auto& level : shipped_levels::All())
    if (way.empty() || way.back() != level.music) way.push_back(level.music);
  way.insert(way.end(), {"EndMusic", "BKMusic"});
  return way;
}

// Appends `value` unless it repeats the last entry.
void note(std::vector<std::string>& seen, const std::string& value) {
  if (seen.empty() || seen.back() != value) seen.push_back(value);
}

}  // namespace

// Runs the binary as a separate process and judges it by what it leaves behind: exit code, state
// dump and saved player data. The data folder lies in a fresh temporary directory, so no earlier
// save can skip the opening story.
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
  std::vector<std::string> tracks;
  // The same track may be listed several times in a row; note folds those before the comparison.
  for (const auto& t : state["musicPlayed"]) note(tracks, t.get<std::string>());
  EXPECT_EQ(tracks, musicOfTheWay()) << "every track asked for, the closing story's among them";

  nlohmann::json saved = readJson(data / "PlayerData.json");
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["IsFirst"], false);
  for (const auto& level : shipped_levels::All())
    EXPECT_EQ(saved["UnLockLevel"][std::to_string(level.id)], true) << "level " << level.id;
}

// Plays the same script in this process, where the managers can be looked at while the game runs.
// The order of scenes, tracks and results is collected on the way and compared at the end.
TEST(WholeFlow, TheWayThereGoesThroughEveryScreenInOrder) {
  HeadlessApp app;
  app.Config().script = kScript;
  app.Config().fps = 0;  // the saved frame rate, as the binary runs it
  app.Start();

  std::vector<std::string> scenes, music, results;
  bool endMusicWithClosingStory = false;
  // Starts true and can only be cleared: a single result seen with game time running is enough to
  // fail the check at the end.
  bool resultFrozeTime = true;
  long resultFrames = 0;
  // The condition returns false each time, so it never ends the run; it is used to observe the
  // game as it goes.
  app.RunUntil(
      [&] {
        note(scenes, eng::World::Get().activeSceneName());
        const std::string& clip = MusicMgr::Instance()->BkMusicName();
        // An empty name means there is no track to note yet.
        if (!clip.empty()) note(music, clip);
        // A panel missing from PanelStates counts as not shown.
        auto shown = [](std::string_view panel) {
          for (const auto& [name, state] : UIMgr::Instance()->PanelStates())
            if (name == panel) return state == "shown";
          return false;
        };
        if (shown("PlotShowEndPanel") && clip == "EndMusic") endMusicWithClosingStory = true;
        // Counts looks in a row at a shown result panel and falls back to 0 once it is gone: shown
        // three times, then hidden, gives 1, 2, 3, 0.
        resultFrames = shown("GameOverPanel") ? resultFrames + 1 : 0;
        // The count passes 2 once per showing, so each result is recorded exactly once, at the
        // second look rather than the first.
        if (resultFrames == 2) {
          auto dump = app.App().StateDump();
          resultFrozeTime = resultFrozeTime && eng::Time::timeScale() == 0;
          const SceneInfo* info = GameDataMgr::Instance()->sceneInfoDic.Find(dump["levelId"].get<int>());
          // An active btnNext marks the win view; if the value is absent the result counts as
          // lost, which the comparison with wins rejects.
          bool winView = uidump::Control(dump, "GameOverPanel", "btnNext").value("active", false);
          results.push_back(eng::World::Get().activeSceneName() + (winView ? " won" : " lost"));
          EXPECT_EQ(dump["texts"]["txtOverDp"], info && info->WinDp ? *info->WinDp : "?");
        }
        return false;
      },
      40000);

  EXPECT_EQ(scenes, scenesOfTheWay());
  std::vector<std::string> wins;
  for (const auto& level : shipped_levels::All())
    if (!shipped_levels::IsLast(level.id)) wins.push_back(level.scene + " won");
  EXPECT_EQ(results, wins) << "the last level goes straight on to the closing story";
  EXPECT_TRUE(resultFrozeTime) << "game time stands still under the result panel";
  EXPECT_EQ(music, musicOfTheWay());
  EXPECT_TRUE(endMusicWithClosingStory);
  // The freeze must not outlast the result panels: the run has to end at normal speed.
  EXPECT_EQ(eng::Time::timeScale(), 1);
}
