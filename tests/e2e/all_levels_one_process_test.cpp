// Every shipped level's recorded run, one App after another in this one process: each App runs
// on an engine of its own and the game's managers start afresh with it, so each run must win on
// the same frame with the same meter as the game binary does in a process of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "engine/core/Module.hpp"
#include "engine/core/World.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"
#include "support/HeadlessApp.hpp"
#include "support/ShippedLevels.hpp"
#include "support/TempDir.hpp"

namespace {

constexpr int kMaxFrames = 4000;
constexpr const char* kPlayerData = R"({"FramePerSecond":60,"IsFirst":false})";

std::string scriptOf(int id) { return std::string(URGECAT_SOURCE_DIR) + "/tests/e2e/level" + std::to_string(id) + "_win.jsonl"; }

std::string panelState(const std::string& name) {
  for (auto& [panel, state] : UIMgr::Instance()->PanelStates())
    if (panel == name) return state;
  return "none";
}

struct Outcome {
  int id = 0;
  long winFrame = -1;  // -1: lost or never won
  // The cat's share of its meter on the frame before and on that frame, as the state dump
  // writes it (-1: no cat, as in the closing story after the last level).
  double meterBefore = -1, meter = -1;
};

// The level played in this process, as the level list enters it.
Outcome playHere(int id) {
  HeadlessApp run;
  run.Stored("PlayerData.json", kPlayerData);
  run.Config().startLevel = id;
  run.Config().script = scriptOf(id);
  run.Start();
  Outcome out{id};
  const bool last = shipped_levels::IsLast(id);
  bool died = false;
  bool won = run.RunUntil(
      [&] {
        PlayerObject* cat = LevelDataMgr::Instance()->Player();
        died = died || (cat && cat->IsDead);
        out.meterBefore = out.meter;
        out.meter = cat ? eng::DumpFloat(cat->CurValueProcess()) : -1;
        return died || (last ? eng::World::Get().activeSceneName() == "Plot" : panelState("GameOverPanel") == "shown");
      },
      kMaxFrames);
  if (!won || died) return out;
  out.winFrame = run.App().frame();
  return out;
}

nlohmann::json readJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in, nullptr, false);
}

// The game binary in a process of its own, dumping its state on the frame before `frame` and on it.
struct AloneRun {
  nlohmann::json before, at;
  int status = -1;
};

AloneRun playAlone(int id, long frame, const TempDir& dir) {
  const std::string tag = "level" + std::to_string(id);
  dir.Write(tag + "/data/PlayerData.json", kPlayerData);
  const auto folder = dir / tag;
  std::string cmd = std::string("'") + URGECAT_BINARY + "' --headless --fps 60 --assets '" + URGECAT_SOURCE_ASSETS + "'";
  cmd += " --data-dir '" + (folder / "data").string() + "' --log '" + (folder / "game.log").string() + "'";
  cmd += " --start-level " + std::to_string(id) + " --script '" + scriptOf(id) + "'";
  cmd += " --dump-state " + std::to_string(frame - 1) + ":'" + (folder / "before.json").string() + "'";
  cmd += " --dump-state " + std::to_string(frame) + ":'" + (folder / "at.json").string() + "'";
  cmd += " --frames " + std::to_string(frame) + " > /dev/null 2>&1";
  AloneRun r;
  r.status = std::system(cmd.c_str());
  r.before = readJson(folder / "before.json");
  r.at = readJson(folder / "at.json");
  return r;
}

double meterOf(const nlohmann::json& dump) {
  if (!dump.is_object() || !dump.contains("player") || !dump["player"].is_object()) return -1;
  return dump["player"].value("CurValueProcess", -1.0);
}

bool wonIn(const nlohmann::json& dump, bool last) {
  if (!dump.is_object()) return false;
  if (last) return dump.value("scene", "") == "Plot";
  return dump["panels"].value("GameOverPanel", "") == "shown";
}

}  // namespace

TEST(AllLevelsInOneProcess, EachRecordedRunWinsOnTheSameFrameWithTheSameMeterAsInAProcessOfItsOwn) {
  const std::vector<int> ids = shipped_levels::Ids();
  ASSERT_FALSE(ids.empty());
  std::vector<Outcome> here;
  for (int id : ids) here.push_back(playHere(id));

  TempDir dir;
  std::vector<std::future<AloneRun>> alone;
  for (const Outcome& o : here)
    alone.push_back(
        std::async(std::launch::async, [&dir, o] { return o.winFrame > 1 ? playAlone(o.id, o.winFrame, dir) : AloneRun{}; }));

  for (size_t i = 0; i < here.size(); ++i) {
    const Outcome& o = here[i];
    const std::string level = "level " + std::to_string(o.id);
    AloneRun a = alone[i].get();
    ASSERT_GT(o.winFrame, 1) << level << " was not won in this process";
    EXPECT_EQ(a.status, 0) << level;
    const bool last = shipped_levels::IsLast(o.id);
    EXPECT_FALSE(wonIn(a.before, last)) << level << ": alone, it was won before frame " << o.winFrame;
    EXPECT_TRUE(wonIn(a.at, last)) << level << ": alone, it was not won on frame " << o.winFrame;
    EXPECT_EQ(meterOf(a.before), o.meterBefore) << level << ", the frame before the win";
    EXPECT_EQ(meterOf(a.at), o.meter) << level << ", the frame of the win";
  }
}
