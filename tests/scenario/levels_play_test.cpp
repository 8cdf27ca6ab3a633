// Each level played headless: it loads without errors, its spawn makes one cat, the opening
// flight hands the camera to the cat, the goal wins from nearby (next level unlocked, or the
// closing story after the last), and a recorded run through the HUD wins the whole level.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "data/SceneInfo.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "framework/music/MusicMgr.hpp"
#include "input/Commands.hpp"
#include "input/InputMediator.hpp"
#include "levels_fixture.hpp"
#include "manager/GameDataMgr.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"
#include "objects/items/EndToiletObject.hpp"
#include "support/ShippedLevels.hpp"

using levels_test::Level;
using levels_test::PanelState;

namespace {

// The parameter is a level id, so each TEST_P below runs once for every shipped level, and the
// helpers derive the scene name and the win condition from that id.
class Levels : public ::testing::TestWithParam<int> {
 protected:
  int Id() const { return GetParam(); }
  std::string Scene() const { return "Level" + std::to_string(Id()); }
  bool Last() const { return shipped_levels::IsLast(Id()); }
  // The last level is won when the scene changes to Plot, the others when GameOverPanel shows.
  // That panel also comes up after a death, so outside the last level a true result does not by
  // itself prove a win; a test in which the cat can die has to watch IsDead as well.
  bool Won() const { return Last() ? eng::World::Get().activeSceneName() == "Plot" : PanelState("GameOverPanel") == "shown"; }
};

// Searches below every root rather than asking LevelDataMgr, whose single pointer could not reveal
// a second cat.
size_t catsInScene() {
  std::vector<PlayerObject*> cats;
  for (eng::SceneObject* root : eng::World::Get().roots()) root->GetComponentsInChildren(cats, true);
  return cats.size();
}

// The whole save file as text; a file that cannot be opened gives an empty string, so a search in
// it fails.
std::string saved(const Level& level) {
  std::ifstream in(level.DataFolder() / "PlayerData.json");
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

TEST_P(Levels, LoadsCleanlyWithOneCatAndTheFlightEndsOnTheCat) {
  Level level(Id());
  level.Start();
  level.Frames(30);
  EXPECT_EQ(eng::World::Get().activeSceneName(), Scene());
  EXPECT_EQ(catsInScene(), 1u);
  PlayerObject* cat = LevelDataMgr::Instance()->Player();
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(cat->object().tag(), "Player");
  auto* rig = Level::Find<eng::CameraRig>();
  ASSERT_NE(rig, nullptr);
  // Has to be checked before the wait below, while the flight still has the camera.
  EXPECT_NE(rig->follow.get(), &cat->object()) << "first the flight over the level";
  EXPECT_TRUE(level.RunUntil([&] { return rig->follow.get() == &cat->object(); }, 900))
      << "the camera follows the cat once the flight is done";
  EXPECT_EQ(eng::Camera::Main(), rig->GetComponent<eng::Camera>());
  level.Frames(60);
  // Read after the extra 60 frames, so errors logged after the camera's handover count too.
  for (const auto& line : level.Log().Lines()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
  EXPECT_FALSE(cat->IsDead);
}

TEST_P(Levels, WalkingIntoTheGoalWinsTheLevel) {
  Level level(Id());
  level.Start();
  ASSERT_TRUE(level.WalkIntoTheGoalFrom(3));
  // 240 frames are 4 s; at the 3 units a second the map tests reckon with, the 3 units to the goal
  // take about 1 s.
  ASSERT_TRUE(level.RunUntil([&] { return Won(); }, 240)) << Scene();
  EXPECT_TRUE(level.Log().Contains("游戏胜利，调出胜利面板"));
  const auto& sounds = MusicMgr::Instance()->SoundsRequested();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "胜利"), sounds.end()) << "a win jingle in every level";
  if (Last()) {
    EXPECT_EQ(PanelState("GamePanel"), "hidden");
    // PanelState gives "none" for a panel UIMgr does not list, which is stricter than "hidden".
    EXPECT_EQ(PanelState("GameOverPanel"), "none");
    EXPECT_TRUE(level.RunUntil([] { return PanelState("PlotShowEndPanel") == "shown"; }, 120));
  } else {
    const SceneInfo* here = LevelDataMgr::Instance()->CurSceneInfo();
    ASSERT_NE(here, nullptr);
    // For a NextId of 3 this is "3":true with its quotes; the opening quote keeps a 1 from
    // matching inside "11":true.
    std::string next = std::string("\"").append(std::to_string(here->NextId)).append("\":true");
    EXPECT_NE(saved(level).find(next), std::string::npos) << saved(level);
    level.Frames(2);
    const SceneInfo* info = LevelDataMgr::Instance()->CurSceneInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(level.App().StateDump()["texts"]["txtOverDp"], info->WinDp.value_or("")) << "the win view";
  }
}

TEST_P(Levels, StandingStillLosesTheLevelExceptInTheTutorial) {
  Level level(Id());
  level.Start();
  // The lambda below dereferences the cat on each frame, so it must exist before the pointer is
  // taken.
  ASSERT_TRUE(level.RunUntil([] { return LevelDataMgr::Instance()->Player() != nullptr; }, 60));
  PlayerObject* cat = LevelDataMgr::Instance()->Player();
  const SceneInfo* info = LevelDataMgr::Instance()->CurSceneInfo();
  ASSERT_NE(info, nullptr);
  // The meter fills by itself in ShiYiValue / Speed seconds.
  const int frames = static_cast<int>((info->ShiYiValue / info->Speed + 10) * 60);
  // The limit is the fill time plus 10 s: a ShiYiValue of 100 at Speed 2 would give 60 s, or 3600
  // frames. The tutorial runs through all of them, so its meter is read after it has had time to
  // settle.
  bool died = level.RunUntil([&] { return cat->IsDead; }, frames);
  if (Id() == 0) {
    EXPECT_FALSE(died) << "the tutorial keeps the meter at 80 %";
    EXPECT_FLOAT_EQ(cat->CurValueProcess(), 0.8f);
  } else {
    EXPECT_TRUE(died) << Scene() << " is lost by waiting";
    EXPECT_TRUE(level.RunUntil([] { return PanelState("GameOverPanel") == "shown"; }, 600)) << "the failure view";
  }
}

TEST_P(Levels, TheRecordedRunThroughTheHudWinsWithTheMeterBelowItsMaximum) {
  Level level(Id(), std::string(URGECAT_SOURCE_DIR) + "/tests/e2e/level" + std::to_string(Id()) + "_win.jsonl");
  level.Start();
  float highest = 0;
  bool died = false;
  bool won = level.RunUntil(
      [&] {
        // There may be no cat yet in the first frames, so the meter is sampled only while one
        // exists.
        if (PlayerObject* cat = LevelDataMgr::Instance()->Player()) {
          highest = std::max(highest, cat->CurValueProcess());
          died = died || cat->IsDead;
        }
        // A death ends the run at once, which makes RunUntil return true for a loss too; hence the
        // check of both flags below.
        return Won() || died;
      },
      4000);
  EXPECT_TRUE(won && !died) << Scene() << ": highest urge " << highest;
  // The margin a straight run leaves: the meter rose on the way, yet a tenth of it was spare.
  EXPECT_GT(highest, 0.2f) << Scene();
  EXPECT_LE(highest, 0.9f) << Scene();
  std::cout << Scene() << ": won after " << level.App().frame() / 60.0 << " s with the meter at " << highest * 100 << " %\n";
}

INSTANTIATE_TEST_SUITE_P(AllLevels, Levels, ::testing::ValuesIn(shipped_levels::Ids()));
