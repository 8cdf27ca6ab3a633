// `urgecat --check-level MAP`: every shipped map is clean; a broken one is named fault by fault.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.hpp"

namespace {

// A code of -1 stands for a run that did not end with a normal exit; `lines` holds the output
// without line ends.
struct Checked {
  int code = -1;
  std::vector<std::string> lines;
};

Checked checkLevel(const std::string& map, const TempDir& data) {
  // popen captures standard output only, so 2>&1 is needed to get messages written to standard
  // error as well.
  std::string cmd = std::string(URGECAT_BINARY) + " --assets " + URGECAT_SOURCE_ASSETS + " --data-dir " +
                    (data / "data").string() + " --check-level " + map + " 2>&1";
  Checked result;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 1024> buf{};
  // fgets returns at most 1023 characters at a time, so a long message arrives in pieces; they are
  // joined here and split into lines only afterwards.
  std::string out;
  while (fgets(buf.data(), buf.size(), p)) out += buf.data();
  // pclose gives a wait status, not the exit code: an exit with 1 usually arrives as 256, and
  // WEXITSTATUS takes the 1 out of it.
  int status = pclose(p);
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) result.lines.push_back(line);
  return result;
}

}  // namespace

TEST(LevelCheck, EveryShippedMapIsClean) {
  TempDir data;
  int maps = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(URGECAT_SOURCE_ASSETS) / "scenes")) {
    if (entry.path().extension() != ".tmj") continue;
    ++maps;
    Checked c = checkLevel(entry.path().string(), data);
    EXPECT_EQ(c.code, 0) << entry.path();
    // Fatal because the next line reads lines[0]; the message checks for an empty list for the
    // same reason.
    ASSERT_EQ(c.lines.size(), 1u) << entry.path() << ": " << (c.lines.empty() ? "" : c.lines[0]);
    EXPECT_NE(c.lines[0].find("no problems"), std::string::npos) << c.lines[0];
  }
  // Keeps the test from passing on a folder without maps, where the loop would check nothing.
  EXPECT_GE(maps, 3) << "the levels are there";
}

TEST(LevelCheck, ABrokenMapGetsOneLinePerFaultNamingTheObjectAndField) {
  TempDir dir;
  // A misspelt class, a property of the wrong type and a reference to an object not in the map.
  dir.Write("Broken.tmj", R"({"type": "map", "orientation": "orthogonal", "width": 10, "height": 8,
    "tilewidth": 64, "tileheight": 64, "tilesets": [],
    "properties": [{"name": "unitsPerTile", "type": "float", "value": 0.48}],
    "layers": [{"type": "objectgroup", "name": "Items", "objects": [
      {"id": 1, "name": "Box", "type": "Items/Bxo", "x": 64, "y": 64, "width": 64, "height": 64},
      {"id": 2, "name": "Tip", "type": "Items/Tip", "x": 128, "y": 64, "width": 64, "height": 64,
       "properties": [{"name": "content", "type": "int", "value": 3}]},
      {"id": 3, "name": "LevelCamera", "type": "Objects/LevelCamera", "point": true, "x": 0, "y": 0,
       "properties": [{"name": "CameraFollow.Camerafollow", "type": "object", "value": 42}]}]}]})");
  std::string map = (dir / "Broken.tmj").string();
  Checked c = checkLevel(map, dir);
  EXPECT_EQ(c.code, 1);
  ASSERT_EQ(c.lines.size(), 3u) << (c.lines.empty() ? "" : c.lines.back());
  // The comparison below includes the order: the missing template and the dangling reference come
  // before the property of the wrong type, although that belongs to object 2 and the reference to
  // object 3.
  std::vector<std::string> wanted = {
      map + ": layer 'Items', object 1 'Box': template 'Items/Bxo' not found",
      map +
          ": layer 'Items', object 3 'LevelCamera': property 'CameraFollow.Camerafollow' refers to object 42, which is not in "
          "the map",
      map + ": Items/Tip (id 2): TipObject.content: expected a string",
  };
  EXPECT_EQ(c.lines, wanted);

  // This file was never written, so the check must answer with exit code 1 and a single line.
  Checked missing = checkLevel((dir / "Nothing.tmj").string(), dir);
  EXPECT_EQ(missing.code, 1);
  ASSERT_EQ(missing.lines.size(), 1u);
  EXPECT_NE(missing.lines[0].find("Nothing.tmj: cannot be read"), std::string::npos) << missing.lines[0];
}
