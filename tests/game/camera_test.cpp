// The level camera: the zoom from the wide start to the close view, the marker's flight
// through its waypoints, and the hand-over to the cat.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/time/Time.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"
#include "others/CameraFollow.hpp"
#include "others/CameraFollowObject.hpp"
#include "support/Frames.hpp"
#include "support/TempGameFolders.hpp"

using eng::Vec2;

namespace {

// Each test adds its own marker and camera to the one global world that SetUp has reset the clock
// for and put a cat in. TearDown clears that world, so nothing carries over into the next test.
class LevelCamera : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Time::Reset();
    folders.Packaged("SceneInfos.json", R"([{"Id":0,"Name":"L0","ShiYiValue":100,"Speed":0,"NextId":-1}])");
    eng::SceneObject* c = eng::World::Get().CreateObject("Cat");
    c->setTag("Player");
    c->transform().setPosition({50, 3, 0});
    cat = c->AddComponent<PlayerObject>();
  }
  void TearDown() override { eng::World::Get().Clear(); }

  // A marker at `start` flying through `points`.
  CameraFollowObject* Path(Vec2 start, std::vector<Vec2> points, float speed = 10) {
    eng::SceneObject* obj = eng::World::Get().CreateObject("CameraPath");
    obj->transform().setPosition({start.x, start.y, 0});
    auto* path = obj->AddComponent<CameraFollowObject>();
    path->TargetPosList = std::move(points);
    path->MoveSpeed = speed;
    return path;
  }
  // Camera, rig and CameraFollow on one object, as the LevelCamera template has them; the
  // component is added last so its fields are set before its first frame.
  CameraFollow* Camera(CameraFollowObject* path) {
    eng::SceneObject* obj = eng::World::Get().CreateObject("LevelCamera");
    camera = obj->AddComponent<eng::Camera>();
    rig = obj->AddComponent<eng::CameraRig>();
    auto* follow = obj->AddComponent<CameraFollow>();
    // A null path leaves the reference empty, which is how the case of a camera without a path is
    // made.
    follow->Camerafollow = eng::Ref<CameraFollowObject>(path);
    return follow;
  }
  // Valid only after Camera() has run, since rig is null until then.
  eng::SceneObject* Followed() const { return rig->follow.get(); }

  TempGameFolders folders;
  PlayerObject* cat = nullptr;
  eng::Camera* camera = nullptr;
  eng::CameraRig* rig = nullptr;
};

}  // namespace

// The size starts at 15 and closes 1/60 of its gap to 7 in each frame. After 300 frames the gap is
// 8 * (59/60)^300, about 0.052, hence 7.05. The waypoint lies 1000 units off, so at speed 10 the
// 1500 frames (25 s, 250 units) end long before the marker could arrive.
TEST_F(LevelCamera, TheZoomClosesInFromFifteenToAboutSevenInFiveSecondsAndNeverReachesSeven) {
  CameraFollow* follow = Camera(Path({0, 0}, {{1000, 0}}));
  StepFrame();
  EXPECT_NEAR(follow->curSize(), 15 - 8 / 60.0f, 1e-4f) << "the first frame already closes 1/60 of the gap";
  // Starts at 1 because one frame has already run: 300 in all, or five seconds at 60 frames a
  // second.
  for (int i = 1; i < 300; ++i) StepFrame();
  EXPECT_NEAR(follow->curSize(), 7.05f, 0.005f);
  EXPECT_GT(follow->curSize(), 7);
  EXPECT_FLOAT_EQ(rig->orthographicSize, follow->curSize());
  EXPECT_FLOAT_EQ(camera->orthographicSize, follow->curSize()) << "the rig hands the size to the camera";
  // By now the exact gap is far smaller than a float near 7 can hold, so this also checks that
  // rounding does not drop the size onto 7.
  for (int i = 0; i < 1200; ++i) StepFrame();
  EXPECT_GT(follow->curSize(), 7);
}

// The marker starts 1.5 units from its only waypoint, inside the reach of 2, so it arrives without
// moving. The camera is checked one frame later, and once more to see that it stays with the cat.
TEST_F(LevelCamera, AWaypointWithinReachHandsTheCameraToTheCatFromTheSecondFrame) {
  CameraFollowObject* path = Path({0, 0}, {{1.5f, 0}});
  Camera(path);
  StepFrame();
  EXPECT_TRUE(path->IsReach) << "a waypoint within 2 units is reached in the first frame";
  EXPECT_EQ(path->object().transform().position(), (eng::Vec3{0, 0, 0}));
  StepFrame();
  EXPECT_EQ(Followed(), &cat->object());
  StepFrame();
  EXPECT_EQ(Followed(), &cat->object());
}

// Sorts each frame into a turn, a stretch of flight or the final arrival. At speed 6 the marker
// covers 0.1 units a frame and needs roughly 240 frames for the route, so the limit of 600 only
// ends the loop when it fails to arrive.
TEST_F(LevelCamera, ThreeWaypointsAreFlownInOrderAndTheLastSetsIsReach) {
  const std::vector<Vec2> points = {{10, 0}, {10, 10}, {0, 10}};
  CameraFollowObject* path = Path({0, 0}, points, 6);
  Camera(path);
  int index = 0;
  bool reached = false;
  for (int frame = 0; frame < 600 && !reached; ++frame) {
    Vec2 before = path->object().transform().position().xy();
    StepFrame();
    Vec2 after = path->object().transform().position().xy();
    if (path->CurrentIndex() != index) {
      ASSERT_EQ(path->CurrentIndex(), index + 1) << "frame " << frame;
      // Here index is still the old waypoint, the one just reached; it moves on only after these
      // checks.
      EXPECT_LE(Vec2::Distance(before, points[index]), CameraFollowObject::kReachDistance) << "turns once within 2 units";
      EXPECT_EQ(before, after) << "the turn takes a frame of its own";
      // The frame that sets IsReach enters neither branch: the index stays the same and there is
      // no flight left to measure.
      index = path->CurrentIndex();
    } else if (!path->IsReach) {
      EXPECT_EQ(Followed(), &path->object()) << "the camera shows the flight";
      EXPECT_NEAR(Vec2::Distance(before, after), 6 / 60.0f, 1e-4f);
      EXPECT_LT(Vec2::Distance(after, points[index]), Vec2::Distance(before, points[index])) << "heads for waypoint " << index;
    }
    reached = path->IsReach;
  }
  ASSERT_TRUE(reached);
  // Arriving at the last waypoint sets IsReach but leaves the index on it, so it ends at 2 and not
  // 3.
  EXPECT_EQ(index, 2);
  Vec2 end = path->object().transform().position().xy();
  EXPECT_LE(Vec2::Distance(end, points[2]), CameraFollowObject::kReachDistance);
  for (int i = 0; i < 30; ++i) StepFrame();
  EXPECT_EQ(path->object().transform().position().xy(), end) << "after the last waypoint it stops for good";
  EXPECT_EQ(Followed(), &cat->object());
}

TEST_F(LevelCamera, APathWithoutWaypointsOrACameraWithoutAPathIsReportedAndTheCatFollowedAtOnce) {
  struct Case {
    const char* what;
    bool withPath;
    const char* error;
  };
  for (Case c : {Case{"empty path", true, "the camera path has no waypoints"},
                 Case{"no path", false, "CameraFollow has no camera path"}}) {
    SCOPED_TRACE(c.what);
    // A fresh capture for each case, so the error of the first cannot satisfy the check of the
    // second.
    eng::log::Capture log;
    Camera(c.withPath ? Path({0, 0}, {}) : nullptr);
    StepFrame();
    StepFrame();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.error));
    EXPECT_EQ(Followed(), &cat->object());
    eng::World::Get().Destroy(&rig->object());
    if (eng::SceneObject* p = eng::World::Get().Find("CameraPath")) eng::World::Get().Destroy(p);
    // Both cases share one world; this frame lets the removals go through before the next case
    // creates objects of the same names.
    StepFrame();
  }
}

TEST_F(LevelCamera, ACameraFollowWithoutARigSaysSo) {
  eng::log::Capture log;
  eng::World::Get().CreateObject("Stray")->AddComponent<CameraFollow>();
  StepFrame();
  StepFrame();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Stray: CameraFollow has no camera rig"));
}
