// The level camera as a level designer sets it up in Tiled: the camera and path templates,
// the path's polyline as world waypoints, the camera's reference to its path; then the
// flight and the hand-over to the cat in the running game.
#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/tiled/TiledMapReader.hpp"
#include "hud_stage.hpp"
#include "others/CameraFollow.hpp"
#include "others/CameraFollowObject.hpp"

namespace {

// 40 x 10 tiles of 32 pixels, one world unit each: the map's bottom is y 0, its top y 10. The
// camera's "Camerafollow" names object `pathId` (0: not set).
std::string Map(int pathId) {
  return R"({
  "type": "map", "orientation": "orthogonal", "width": 40, "height": 10, "tilewidth": 32, "tileheight": 32,
  "layers": [
    { "type": "objectgroup", "name": "Camera", "objects": [
      { "id": 1, "template": "templates/CameraPath.tj", "x": 64, "y": 160,
        "polyline": [ { "x": 0, "y": 0 }, { "x": 320, "y": 0 }, { "x": 320, "y": -96 } ] },
      { "id": 2, "template": "templates/LevelCamera.tj", "x": 64, "y": 160,
        "properties": [ { "name": "Camerafollow", "type": "object", "value": )" +
         std::to_string(pathId) + R"( } ] } ] } ] })";
}

// Starts the game and builds the map into the running scene; false when the map is broken.
bool StartWithMap(HeadlessApp& app, int pathId) {
  app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
  app.Start();
  app.Frames(2);
  auto data = eng::ReadTiledMapText("CameraTest", std::string(URGECAT_SOURCE_ASSETS) + "/scenes/CameraTest.tmj", Map(pathId));
  if (!data) return false;
  return eng::scenes::Build(*data);
}

}  // namespace

TEST(CameraPathInTiled, ThePolylineGivesWorldWaypointsAndTheCameraFliesThemThenFollowsTheCat) {
  HeadlessApp app;
  ASSERT_TRUE(StartWithMap(app, 1));
  hud_stage::BuildGround();
  eng::Template cat("Tests/Cat", eng::Json::parse(hud_stage::kCat));
  eng::SceneObject* catObj = eng::Instantiate(cat);
  ASSERT_NE(catObj, nullptr);
  catObj->transform().setPosition({20, 0.02f, 0});

  auto* path = eng::World::Get().FindObjectOfType<CameraFollowObject>();
  auto* follow = eng::World::Get().FindObjectOfType<CameraFollow>();
  ASSERT_NE(path, nullptr);
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(path->TargetPosList, (std::vector<eng::Vec2>{{2, 5}, {12, 5}, {12, 8}}));
  EXPECT_FLOAT_EQ(path->MoveSpeed, 8);
  EXPECT_EQ(follow->Camerafollow.get(), path) << "the object property names the path";
  EXPECT_FLOAT_EQ(follow->targetSize(), 7);
  EXPECT_FLOAT_EQ(follow->curSize(), 15);
  auto* rig = follow->GetComponent<eng::CameraRig>();
  ASSERT_NE(rig, nullptr);

  app.Frames(1);
  EXPECT_EQ(eng::Camera::Main(), follow->GetComponent<eng::Camera>()) << "the level camera shows the world, not the UI camera";
  EXPECT_EQ(rig->follow.get(), &path->object());
  EXPECT_FALSE(path->IsReach);
  // 10 + 3 units at 8 a second, less the 2 units of reach at each of the two turns.
  EXPECT_TRUE(app.RunUntil([&] { return path->IsReach; }, 150));
  app.Frames(120);
  EXPECT_EQ(rig->follow.get(), catObj);
  eng::Vec2 view = eng::Camera::Main()->transform().position().xy();
  EXPECT_NEAR(view.x, 20 + rig->offset.x, 0.6f) << "the camera has come over to the cat, looking ahead of it";
  EXPECT_LT(follow->curSize(), 9);
}

TEST(CameraPathInTiled, ACameraWhosePathIsNotSetIsReported) {
  HeadlessApp app;
  ASSERT_TRUE(StartWithMap(app, 0));
  app.Frames(2);
  EXPECT_TRUE(app.Log().Contains(eng::LogLevel::Error, "CameraFollow has no camera path (Camerafollow)"));
}
