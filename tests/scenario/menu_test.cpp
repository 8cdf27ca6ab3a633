// The menu of a later launch, headless: panel, captions, music, a scripted tap, a screenshot.
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "support/HeadlessApp.hpp"

TEST(Menu, LaterLaunchShowsTheMenuWithItsCaptionsAndMusicAndATapLeadsOn) {
  HeadlessApp app;
  // The stored record has to be in place before Start. Its IsFirst of false is what makes this a
  // later launch.
  app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
  app.Config().script = (app.DataFolder() / "tap.jsonl").string();
  app.Stored("tap.jsonl", "{\"at\":30,\"tap\":\"btnSetting\"}\n");
  // The picture is asked for at frame 59 and the run below is 60 frames long, so a shorter run
  // would leave no file for the size check at the end.
  app.Config().screenshots.emplace_back(59, (app.DataFolder() / "menu.png").string());
  app.Start();
  app.Frames(60);
  auto dump = app.App().StateDump();
  EXPECT_EQ(dump["scene"], "MenuScene");
  EXPECT_EQ(dump["panels"]["MenuPanel"], "hidden") << "the tap on the settings button left the menu";
  EXPECT_TRUE(dump["panels"].contains("SettingPanel"));
  EXPECT_EQ(dump["music"]["clip"], "BKMusic");
  EXPECT_EQ(dump["music"]["playing"], true);
  EXPECT_EQ(dump["music"]["volume"], 0.7);
  std::vector<std::string> captions;
  // Controls without a text entry are skipped, so only captions are collected.
  for (auto& c : dump["controls"])
    if (c.contains("text")) captions.push_back(c["text"]);
  EXPECT_NE(std::find(captions.begin(), captions.end(), "选择关卡"), captions.end());
  EXPECT_NE(std::find(captions.begin(), captions.end(), "设置"), captions.end());
  // The list is compared whole, so a second click or a missing one fails as well.
  EXPECT_EQ(dump["soundsPlayed"], nlohmann::ordered_json::array({"气泡_2"}));
  // file_size throws when the file does not exist, so a screenshot that was never written fails
  // here too.
  EXPECT_TRUE(std::filesystem::file_size(app.DataFolder() / "menu.png") > 1000);
}
