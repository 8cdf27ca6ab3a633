// A level whose map file is broken: the fault is logged with its place, and the player is
// taken back to the menu instead of being left with the HUD over an empty screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/World.hpp"
#include "support/HeadlessApp.hpp"
#include "support/TempDir.hpp"
#include "support/UiDump.hpp"

namespace {

// The shipped assets copied aside so a test can break one map; the level entered as the level
// list would, with the given progress stored, run until the game is back in the menu.
struct BrokenCopy {
  TempDir assets;
  HeadlessApp app;

  BrokenCopy() { std::filesystem::copy(URGECAT_SOURCE_ASSETS, assets / "assets", std::filesystem::copy_options::recursive); }
  std::filesystem::path Map(const std::string& name) const { return assets / "assets/scenes" / (name + ".tmj"); }
  // False when the game never came back to the menu.
  bool EnterAndReturn(int level, const std::string& progress) {
    app.Config().assetsDir = (assets / "assets").string();
    app.Config().startLevel = level;
    app.Stored("PlayerData.json", progress);
    app.Start();
    if (!app.RunUntil([] { return eng::World::Get().activeSceneName() == "MenuScene"; }, 120)) return false;
    app.Frames(5);
    return true;
  }
};

}  // namespace

TEST(BrokenLevel, AMapThatCannotBeReadLeadsBackToTheMenu) {
  BrokenCopy copy;
  copy.assets.Write("assets/scenes/Level1.tmj", "{\n  \"width\": 220,\n  \"layers\": [");
  ASSERT_TRUE(copy.EnterAndReturn(1, R"({"FramePerSecond":60,"IsFirst":false,"UnLockLevel":{"0":true,"1":true}})"));
  HeadlessApp& app = copy.app;
  auto dump = app.App().StateDump();
  EXPECT_EQ(uidump::PanelState(dump, "MenuPanel"), "shown");
  EXPECT_NE(uidump::PanelState(dump, "GamePanel"), "shown");
  EXPECT_NE(uidump::PanelState(dump, "LevelShowPanel"), "shown");
  EXPECT_TRUE(app.Log().Contains(eng::LogLevel::Error, "Level1.tmj: not valid JSON at line 3"));
  EXPECT_TRUE(app.Log().Contains(eng::LogLevel::Error, "level scene Level1 could not be loaded; back to the menu"));
  EXPECT_NE(dump["musicPlayed"].back(), "Level1Music") << "the menu's music, not the level's";
}

TEST(BrokenLevel, AGearSwitchWiredToNothingRefusesTheLevelNamingTheMapObjectAndFieldAndKeepsProgress) {
  BrokenCopy copy;
  std::ifstream in(copy.Map("Level3"));
  auto map = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(map.is_object());
  bool unwired = false;
  for (auto& layer : map["layers"])
    for (auto& obj : layer.contains("objects") ? layer["objects"] : layer)
      if (obj.is_object() && obj.value("type", "") == "Items/GearSwitch" && !unwired) {
        obj.erase("properties");
        unwired = true;
      }
  ASSERT_TRUE(unwired);
  std::ofstream(copy.Map("Level3")) << map.dump();

  ASSERT_TRUE(
      copy.EnterAndReturn(3, R"({"FramePerSecond":60,"IsFirst":false,"UnLockLevel":{"0":true,"1":true,"2":true,"3":true}})"));
  HeadlessApp& app = copy.app;
  auto dump = app.App().StateDump();
  EXPECT_EQ(uidump::PanelState(dump, "MenuPanel"), "shown");
  EXPECT_NE(uidump::PanelState(dump, "GamePanel"), "shown");
  EXPECT_TRUE(app.Log().Contains(eng::LogLevel::Error, "Level3.tmj: Items/GearSwitchB (id "));
  EXPECT_TRUE(app.Log().Contains(eng::LogLevel::Error, "ButtonMacObject.target is required and not set"));
  EXPECT_EQ(dump["objects"], nlohmann::ordered_json::array()) << "nothing of the half-wired level stays";
  std::ifstream savedFile(app.DataFolder() / "PlayerData.json");
  auto saved = nlohmann::json::parse(savedFile, nullptr, false);
  for (const char* level : {"0", "1", "2", "3"}) EXPECT_EQ(saved["UnLockLevel"][level], true) << "nothing is lost: " << level;
}
