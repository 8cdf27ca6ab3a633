// Springs: a push upward, the "On" animation when there is an animator, and "弹簧_1".
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/physics/RigidBody2D.hpp"
#include "items_fixture.hpp"
#include "objects/items/JumpObject.hpp"

using items_test::ItemWorld;

namespace {

std::shared_ptr<eng::AnimatorController> springController() {
  std::string error;
  // "On" lasts 0.3 seconds and leaves for "Idle" at exitTime 1.0, the end of its clip, so no
  // trigger is needed to come back. A parse failure is reported with its error text, but the null
  // controller is still returned.
  auto c = eng::AnimatorController::Parse(nlohmann::json::parse(R"({
    "default": "Idle",
    "clips": { "idle": { "length": 1, "loop": true }, "on": { "length": 0.3 } },
    "states": { "Idle": { "clip": "idle" }, "On": { "clip": "on" } },
    "transitions": [ { "from": "On", "to": "Idle", "exitTime": 1.0 } ] })"),
                                          "spring", error);
  EXPECT_TRUE(c) << error;
  return c;
}

// Drops the cat onto the spring; true when it is thrown up after landing.
bool bounces(ItemWorld& world, PlayerObject* cat) {
  // Stays true once the cat has fallen faster than 2 units per second, so upward speed counts only
  // after a real drop. The push gives about 2 upward; the 1.2 limit leaves room for gravity to
  // take some of it before the check.
  bool fell = false;
  return world.RunUntil(
      [&] {
        float vy = cat->R2d()->velocity().y;
        fell = fell || vy < -2;
        return fell && vy > 1.2f;
      },
      150);
}

}  // namespace

TEST(Spring, WithoutAnAnimatorItStillPushesAndPlaysItsSound) {
  ItemWorld world;
  // The solid box reaches from y 0 to 0.5, and the cat dropped from y 3 lands on its top.
  auto* spring = ItemWorld::Item<JumpObject>({0, 0.25f}, {3, 0.5f}, false);
  spring->AddJumpForce = 100;  // 2 units per second on a body of mass 1
  PlayerObject* cat = MakeCodeCat({0, 3});
  eng::log::Capture log;
  EXPECT_TRUE(bounces(world, cat));
  EXPECT_EQ(ItemWorld::SoundCount("弹簧_1"), 1u);
  EXPECT_FALSE(log.Contains(eng::LogLevel::Error, ""));
}

TEST(Spring, PlaysOnAndReturnsToIdleAlsoForATaggedObjectWithoutBaseObject) {
  ItemWorld world;
  auto* spring = ItemWorld::Item<JumpObject>({0, 0.25f}, {3, 0.5f}, false);
  auto* animator = spring->object().AddComponent<eng::Animator>();
  animator->SetController(springController());
  // The spring plays its animation through this reference; the test above leaves it unset.
  spring->anim = eng::Ref<eng::Animator>(animator);
  spring->AddJumpForce = 100;
  eng::SceneObject* ball = ItemWorld::Solid("Ball", {0, 3}, {0.5f, 0.5f}, "Default");
  // The tag makes the spring react, while the missing BaseObject leaves it nothing to push, so
  // animation and sound are tested apart from the push.
  ball->setTag("Player");
  auto* body = ball->AddComponent<eng::RigidBody2D>();
  ASSERT_TRUE(world.RunUntil([&] { return animator->IsInState("On"); }, 150));
  EXPECT_EQ(ItemWorld::SoundCount("弹簧_1"), 1u);
  world.Frames(2);
  // A push would show as roughly 2 units per second upward; the small tolerance allows for contact
  // jitter at rest.
  EXPECT_LE(body->velocity().y, 0.01f) << "nothing pushes what is not the cat";
  EXPECT_TRUE(world.RunUntil([&] { return animator->IsInState("Idle"); }, 60));
}
