// The first level as a player meets it: after the title card the HUD is up, the level camera
// (not the UI camera) flies its path and then follows the cat, and the right control walks it.
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraRig.hpp"
#include "engine/ui/Image.hpp"
#include "others/CameraFollow.hpp"
#include "others/CameraFollowObject.hpp"
#include "support/HeadlessApp.hpp"

TEST(HudInLevel, TheHudComesAfterTheTitleCardTheCameraHandsOverAndTheRightControlWalks) {
  HeadlessApp app;
  app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
  app.Stored("script.jsonl", "{\"at\":400,\"press\":\"btnRight\"}\n{\"at\":460,\"release\":\"btnRight\"}\n");
  app.Config().script = (app.DataFolder() / "script.jsonl").string();
  app.Config().startLevel = 0;
  app.Start();
  ASSERT_TRUE(app.RunUntil([&] { return app.App().StateDump()["panels"].value("GamePanel", "") == "shown"; }, 390));
  auto* follow = eng::World::Get().FindObjectOfType<CameraFollow>();
  ASSERT_NE(follow, nullptr) << "the level has its camera";
  EXPECT_EQ(eng::Camera::Main(), follow->GetComponent<eng::Camera>());
  ASSERT_TRUE(follow->Camerafollow);
  EXPECT_TRUE(app.RunUntil([&] { return follow->Camerafollow->IsReach; }, 390 - static_cast<int>(app.App().frame())));
  app.Frames(400 - static_cast<int>(app.App().frame()) - 1);
  eng::SceneObject* cat = eng::World::Get().FindWithTag("Player");
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(follow->GetComponent<eng::CameraRig>()->follow.get(), cat);
  const std::string& face = eng::World::Get().Find("imgHead")->GetComponent<eng::Image>()->sprite;
  EXPECT_TRUE(face.starts_with("Art/HUD/Face/")) << face;
  float x = cat->transform().position().x;
  app.Frames(61);
  EXPECT_GT(cat->transform().position().x - x, 2.5f) << "a second of walking right";
  EXPECT_EQ(app.App().StateDump()["player"]["state"], "IdleState");
}
