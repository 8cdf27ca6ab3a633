// A first launch in a real window (virtual X server) reads its first screens from the rasters
// the build made, at the window sizes the build made them for; at another size it rasterises
// them and keeps them in the data folder for the next launch. (Raster sizes go in half-octave
// steps, so one baked size serves a range of windows: 1000x640 reads the 1280x720 rasters.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/VirtualScreen.hpp"

namespace {

size_t FilesIn(const std::filesystem::path& folder) {
  std::error_code ec;
  size_t n = 0;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    ++n;
  return n;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The log up to the frame the first screens are judged by. They are up by frame 2 (the story
// at 0, the menu's catalogued panel at 2); by frame 8 at most 2 s of game time have passed even
// when every frame is slow (a frame counts 0.25 s at most), well before the story's slow zoom
// asks for a larger raster of its picture. Frames, not seconds, so a loaded machine reads alike.
std::string FirstScreens(const std::string& log) { return log.substr(0, log.find("drawn frame 8:")); }

}  // namespace

TEST(WindowFirstLaunch, TheFirstScreensComeFromTheRastersMadeWithTheGame) {
  if (!HaveTool("Xvfb")) GTEST_SKIP() << "Xvfb not installed";
  VirtualScreen screen("2560x1440x24");
  ASSERT_TRUE(screen.up()) << "the X server did not come up";
  const TempDir& dir = screen.dir;

  struct Case {
    const char* name;
    const char* size;
    bool storySeen;
    bool shipped;  // the build made rasters for this size
  };
  const Case cases[] = {
      {"story-720", "1280x720", false, true},   {"menu-720", "1280x720", true, true},    {"menu-1080", "1920x1080", true, true},
      {"story-wide", "2340x1080", false, true}, {"menu-small", "720x405", true, false},
  };
  for (const Case& c : cases) {
    std::filesystem::path data = dir / c.name;
    if (c.storySeen) dir.Write(std::string(c.name) + "/PlayerData.json", R"({"IsFirst":false})");
    std::string run = std::string("SDL_RENDER_DRIVER=software ") + URGECAT_BINARY + " --frames 30 --window " + c.size +
                      " --data-dir " + data.string() + " --log-level verbose --log " + (data / "game.log").string() +
                      " >/dev/null 2>&1";
    EXPECT_EQ(screen.Run(run), 0) << c.name;
    std::string log = dir.Read(std::string(c.name) + "/game.log").value_or("");
    ASSERT_NE(log.find("drawn frame 8:"), std::string::npos) << c.name << ":\n" << log;
    size_t rasterised = Count(FirstScreens(log), "picture cache: rasterising");
    if (c.shipped) {
      EXPECT_EQ(rasterised, 0u) << c.name << ":\n" << log;
    } else {
      EXPECT_GT(rasterised, 3u) << c.name << ":\n" << log;
      EXPECT_GT(FilesIn(data / "rasters"), 0u) << c.name << ": kept for the next launch";
    }
  }
}
