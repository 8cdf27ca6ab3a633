// The game as a player's machine has it after `cmake --install`: the installed binary, run
// from a folder of its own with no --assets, finds its assets and sounds next to itself and
// keeps its saves in $XDG_DATA_HOME/urgecat (its picture cache in $XDG_CACHE_HOME/urgecat).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/TempDir.hpp"

namespace {

nlohmann::json readJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

TEST(Install, TheInstalledGameRunsFromAnyFolderWithItsOwnAssetsAndSavesInTheXdgDataFolder) {
  TempDir dir;
  auto prefix = dir / "prefix";
  std::string install = std::string(URGECAT_CMAKE_COMMAND) + " --install " + URGECAT_BUILD_DIR + " --prefix " + prefix.string() +
                        " >" + (dir / "install.log").string() + " 2>&1";
  ASSERT_EQ(std::system(install.c_str()), 0) << dir.Read("install.log").value_or("");
  for (const char* file :
       {"games/urgecat", "share/urgecat/assets/project.json", "share/urgecat/generated/catalog/BKMusic.ogg",
        "share/applications/org.urgecat.Urgecat.desktop", "share/icons/hicolor/scalable/apps/org.urgecat.Urgecat.svg",
        "share/metainfo/org.urgecat.Urgecat.metainfo.xml", "share/man/man6/urgecat.6.gz", "share/doc/urgecat/copyright",
        "share/doc/urgecat/changelog.gz"})
    EXPECT_TRUE(std::filesystem::is_regular_file(prefix / file)) << file;
  for (const char* left : {"share/urgecat/assets/sound_src", "share/urgecat/assets/scenes/README.md", "share/urgecat/generated/scores"})
    EXPECT_FALSE(std::filesystem::exists(prefix / left)) << left << " stays out";

  // A returning player, so the run ends in the menu (a first launch tells the story first).
  dir.Write("xdg/urgecat/PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
  dir.Write("xdg/urgecat/rasters/left-by-an-earlier-version.raster", "old");
  dir.Write("elsewhere/.keep", "");
  std::string run = "cd " + (dir / "elsewhere").string() + " && env -u HOME XDG_DATA_HOME=" + (dir / "xdg").string() +
                    " XDG_CACHE_HOME=" + (dir / "cache").string() + " " +
                    (prefix / "games/urgecat").string() + " --headless --frames 120 --dump-state S.json >out.log 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0) << dir.Read("elsewhere/out.log").value_or("");
  nlohmann::json state = readJson(dir / "elsewhere/S.json");
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["scene"], "MenuScene");
  EXPECT_EQ(state["panels"]["MenuPanel"], "shown");
  EXPECT_EQ(state["music"]["clip"], "BKMusic") << "the generated sounds were found";
  EXPECT_TRUE(state["music"]["playing"]);
  EXPECT_TRUE(dir.Exists("xdg/urgecat/MusicData.json")) << "saves go to $XDG_DATA_HOME/urgecat";
  EXPECT_TRUE(dir.Exists("xdg/urgecat/urgecat.log"));
  EXPECT_FALSE(dir.Exists("xdg/urgecat/rasters")) << "the picture cache moved to $XDG_CACHE_HOME/urgecat";
  std::string log = dir.Read("elsewhere/out.log").value_or("");
  EXPECT_EQ(log.find("[error]"), std::string::npos) << log;
}
