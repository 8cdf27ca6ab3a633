// Each moving type dropped into a map with none of its ends or ranges set moves around where
// it was placed (a half given alone keeps its meaning, the other half comes from the
// placement), and such a map passes `--check-level`.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "movers_stage.hpp"
#include "support/TempDir.hpp"

using movers_test::MapObject;
using movers_test::Stage;

namespace {

struct Dropped {
  MapObject object;
  float lowest, highest;  // the span of x it must stay in
  float minSpan;          // how far it must have travelled across it
  float y;                // the line it keeps to
};

// The floor's top is at y = 2 and the cat stands at x = 10, far from the frogs and the thrower.
std::vector<Dropped> dropped() {
  MapObject frogOneEnd{"FarFrog", "Enemies/Frog", {32, 2}};
  frogOneEnd.Float("EndPos[0]", 37);
  return {
      {{"Raft", "Items/Platform", {14, 6}, {1.92f, 0.36f}}, 14, 17, 2.3f, 6},  // to 3 right
      {{"Cloud", "Items/Mover", {13, 9}}, 13, 18, 4.5f, 9},                    // to 5 right
      {{"Frog", "Enemies/Frog", {26, 2}}, 24, 28, 3.2f, 2},                     // 2 each side
      {frogOneEnd, 30, 37, 6.2f, 2},                                            // its given end
      {{"Dude", "Enemies/Dude", {19, 2}}, 16 - 0.3f, 22 + 0.3f, 1, 2},          // 3 each side
  };
}

std::string checkLevel(Stage& s, int& code) {
  TempDir data;
  std::string cmd = std::string(URGECAT_BINARY) + " --assets " + s.Config().assetsDir + " --data-dir " +
                    (data / "data").string() + " --check-level " + s.MapFile() + " 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 1024> buf{};
  while (fgets(buf.data(), buf.size(), p)) out += buf.data();
  int status = pclose(p);
  code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

}  // namespace

TEST(PlacedDefaults, EachTypeDroppedInAsItIsMovesAroundWhereItWasPlaced) {
  const std::vector<Dropped> cases = dropped();
  std::vector<MapObject> objects;
  for (const Dropped& d : cases) objects.push_back(d.object);
  Stage s(objects);
  int code = -1;
  std::string checked = checkLevel(s, code);
  EXPECT_EQ(code, 0) << checked;
  EXPECT_NE(checked.find("no problems"), std::string::npos) << checked;

  s.Begin();
  for (const auto& line : s.Log().Lines()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
  struct Seen {
    float lo = 1e9f, hi = -1e9f;
  };
  std::vector<Seen> seen(cases.size());
  for (int frame = 0; frame < 8 * 60; ++frame) {
    s.Frames(1);
    for (size_t i = 0; i < seen.size(); ++i) {
      const Dropped& d = cases[i];
      eng::Vec2 p = s.Where(d.object.name);
      seen[i].lo = std::min(seen[i].lo, p.x), seen[i].hi = std::max(seen[i].hi, p.x);
      ASSERT_NEAR(p.y, d.y, 0.05f) << d.object.name << " at frame " << frame;
    }
  }
  for (size_t i = 0; i < seen.size(); ++i) {
    const Dropped& d = cases[i];
    EXPECT_GE(seen[i].lo, d.lowest - 1e-3f) << d.object.name;
    EXPECT_LE(seen[i].hi, d.highest + 1e-3f) << d.object.name;
    EXPECT_GE(seen[i].hi - seen[i].lo, d.minSpan) << d.object.name;
  }
}
