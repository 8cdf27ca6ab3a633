// Every shipped level, opened and saved again by Debian's Tiled (1.8, the oldest version the
// README supports), plays exactly as the map we ship: its replay ends on the same frame with
// the same cat, meter, panels and objects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "support/ShippedLevels.hpp"
#include "support/TempDir.hpp"

namespace {

namespace fs = std::filesystem;

nlohmann::json readJson(const fs::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in, nullptr, false);
}

bool tiledInstalled() { return std::system("command -v tiled >/dev/null 2>&1") == 0; }

// The frame after which the replay has long finished: its last line, plus time for the win.
long framesFor(const fs::path& replay) {
  std::ifstream in(replay);
  long last = 0;
  for (std::string line; std::getline(in, line);) {
    auto event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_object() && event.contains("at")) last = std::max(last, event["at"].get<long>());
  }
  return last + 600;
}

// The game's state after the replay, played on the assets in `assets`.
nlohmann::json play(const fs::path& assets, int level, const fs::path& dir, const std::string& tag) {
  fs::path replay = fs::path(URGECAT_SOURCE_DIR) / "tests/e2e" / ("level" + std::to_string(level) + "_win.jsonl");
  fs::path dump = dir / (tag + ".json");
  std::string cmd = std::string(URGECAT_BINARY) + " --headless --fps 60 --assets " + assets.string() + " --data-dir " +
                    (dir / (tag + "-data")).string() + " --start-level " + std::to_string(level) + " --script " +
                    replay.string() + " --frames " + std::to_string(framesFor(replay)) + " --dump-state " + dump.string() +
                    " >" + (dir / (tag + ".log")).string() + " 2>&1";
  if (std::system(cmd.c_str()) != 0) return nullptr;
  return readJson(dump);
}

class TiledResave : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(TiledResave, ALevelSavedAgainByTiledPlaysIdentically) {
  ASSERT_TRUE(tiledInstalled()) << "Debian's tiled is missing: run scripts/setup";
  const int level = GetParam();
  TempDir dir;
  fs::path assets = dir / "assets";
  fs::copy(URGECAT_SOURCE_ASSETS, assets, fs::copy_options::recursive);
  const std::string map = "Level" + std::to_string(level) + ".tmj";
  // Tiled needs no display for an export; it writes beside the original, as a designer's save would.
  std::string resave = "cd " + (assets / "scenes").string() + " && QT_QPA_PLATFORM=offscreen tiled --export-map json " + map +
                       " resaved.tmj >" + (dir / "tiled.log").string() + " 2>&1 && mv resaved.tmj " + map;
  ASSERT_EQ(std::system(resave.c_str()), 0) << dir.Read("tiled.log").value_or("");
  nlohmann::json saved = readJson(assets / "scenes" / map);
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved.value("tiledversion", ""), "1.8.2") << "the map was written by Tiled 1.8";

  nlohmann::json shipped = play(URGECAT_SOURCE_ASSETS, level, dir.Path(), "shipped");
  nlohmann::json again = play(assets, level, dir.Path(), "resaved");
  ASSERT_TRUE(shipped.is_object()) << dir.Read("shipped.log").value_or("");
  ASSERT_TRUE(again.is_object()) << dir.Read("resaved.log").value_or("");
  bool won = shipped["scene"] == "Plot" || shipped["panels"].value("GameOverPanel", "") == "shown";
  EXPECT_TRUE(won) << "the shipped replay wins";
  for (const char* key : {"frame", "scene", "levelId", "player", "panels", "texts", "objects", "soundsPlayed"})
    EXPECT_EQ(again[key], shipped[key]) << key;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, TiledResave, ::testing::ValuesIn(shipped_levels::Ids()),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

namespace {

// Every object of a map as Tiled keeps it: "layer/id|class" -> its properties, whichever key
// (1.8's "type" or 1.9's "class") holds the class.
std::map<std::string, nlohmann::json> objectsOf(const nlohmann::json& map) {
  std::map<std::string, nlohmann::json> out;
  for (const auto& layer : map.value("layers", nlohmann::json::array())) {
    for (const auto& o : layer.value("objects", nlohmann::json::array())) {
      std::string cls = o.value("class", o.value("type", ""));
      nlohmann::json props = o.value("properties", nlohmann::json::array());
      // The game reads numbers as floats: Tiled's 107.03999999999999 is our 107.04.
      for (auto& p : props)
        if (p.contains("value") && p["value"].is_number()) p["value"] = static_cast<float>(p["value"].get<double>());
      std::sort(props.begin(), props.end(), [](const auto& a, const auto& b) { return a.dump() < b.dump(); });
      out[layer.value("name", "") + "/" + std::to_string(o.value("id", 0)) + "|" + cls] = props;
    }
  }
  return out;
}

}  // namespace

// Test grounds included: what Tiled 1.8 reads of a map, it writes back, classes included.
TEST(TiledResave, EveryShippedMapKeepsItsObjectsClassesAndPropertiesThroughTiled) {
  ASSERT_TRUE(tiledInstalled()) << "Debian's tiled is missing: run scripts/setup";
  TempDir dir;
  fs::path scenes = fs::path(URGECAT_SOURCE_ASSETS) / "scenes";
  int maps = 0;
  for (const auto& entry : fs::directory_iterator(scenes)) {
    if (entry.path().extension() != ".tmj") continue;
    ++maps;
    fs::path out = dir / entry.path().filename();
    std::string resave = "cd " + scenes.string() + " && QT_QPA_PLATFORM=offscreen tiled --export-map json " +
                         entry.path().filename().string() + " " + out.string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(resave.c_str()), 0) << entry.path();
    EXPECT_EQ(objectsOf(readJson(out)), objectsOf(readJson(entry.path()))) << entry.path().filename();
  }
  EXPECT_GT(maps, 0);
}
