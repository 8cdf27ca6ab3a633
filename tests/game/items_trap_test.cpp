// Traps: +10 on the meter and a push, once per contact, as an area or a solid body; the push
// goes straight up or up-left, never right; a full meter still gets the push.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/time/Random.hpp"
#include "input/Commands.hpp"
#include "input/InputMediator.hpp"
#include "items_fixture.hpp"
#include "objects/items/TrapObject.hpp"
#include "support/PhysicsScene.hpp"

using items_test::ItemWorld;

namespace {

void walk(float dir) {
  MoveCommand command({dir, 0});
  InputMediator::Instance()->DispatchCommand(command);
}

// Frames until the meter has changed, at most `max`; false when it never did.
bool runUntilValueChanges(ItemWorld& world, PlayerObject* cat, int max) {
  float start = cat->CurValue;
  return world.RunUntil([&] { return cat->CurValue != start; }, max);
}

// The highest upward speed of the cat over the next frames.
float peakRise(ItemWorld& world, PlayerObject* cat, int frames) {
  float best = cat->R2d()->velocity().y;
  for (int i = 0; i < frames; ++i) {
    world.Frames(1);
    best = std::max(best, cat->R2d()->velocity().y);
  }
  return best;
}

}  // namespace

TEST(Trap, WalkingIntoAnAreaAndBumpingIntoABodyBothRaiseTheMeterByTenAndPush) {
  for (bool trigger : {true, false}) {
    ItemWorld world;
    ItemWorld::Item<TrapObject>({2.5f, 0.75f}, {1, 1.5f}, trigger);
    PlayerObject* cat = MakeCodeCat({0, 0});
    world.Frames(5);
    walk(1);
    ASSERT_TRUE(runUntilValueChanges(world, cat, 120)) << (trigger ? "area" : "body");
    EXPECT_FLOAT_EQ(cat->CurValue, 10) << (trigger ? "area" : "body");
    walk(0);
    // 100 for one physics step on a body of mass 1: about 2 units per second upward.
    EXPECT_GT(peakRise(world, cat, 4), 1.2f) << (trigger ? "area" : "body");
    world.Frames(60);
    EXPECT_FLOAT_EQ(cat->CurValue, 10) << (trigger ? "area" : "body") << ": one contact, one effect";
    // Each world is a run of its own, with its own sound list.
    EXPECT_EQ(ItemWorld::SoundCount("尖刺"), 1u) << (trigger ? "area" : "body") << ": the hit's own sound";
  }
}

TEST(Trap, StayingInsideDoesNothingMoreAndComingBackTriggersAgain) {
  ItemWorld world;
  ItemWorld::Item<TrapObject>({2.5f, 1.5f}, {1.2f, 3}, true);
  PlayerObject* cat = MakeCodeCat({0, 0});
  world.Frames(5);
  walk(1);
  ASSERT_TRUE(runUntilValueChanges(world, cat, 120));
  world.Frames(10);  // well inside
  walk(0);
  world.Frames(90);
  EXPECT_FLOAT_EQ(cat->CurValue, 10);
  walk(-1);
  world.RunUntil([&] { return cat->transform().position().x < 0.5f; }, 120);
  walk(0);
  world.Frames(10);
  EXPECT_FLOAT_EQ(cat->CurValue, 10) << "leaving does nothing";
  walk(1);
  ASSERT_TRUE(runUntilValueChanges(world, cat, 120));
  EXPECT_FLOAT_EQ(cat->CurValue, 20);
}

TEST(Trap, PushIsStraightUpAboutHalfTheTimeAndUpLeftOtherwiseNeverRight) {
  ItemWorld world;
  auto* trap = ItemWorld::Item<TrapObject>({10, 0.5f}, {1, 1}, true);
  trap->addValue = 0;
  PlayerObject* cat = MakeCodeCat({0, 3});
  cat->setEnabled(false);  // only the push moves it, one physics step at a time
  eng::RigidBody2D* body = cat->R2d();
  eng::Random::Seed(20240611);
  int up = 0, upLeft = 0, other = 0;
  const int draws = 400;
  const float g = 9.81f * eng::Time::kPhysicsStep;
  for (int i = 0; i < draws; ++i) {
    body->setVelocity({0, 0});
    cat->Init();  // each draw a first touch, not one within the last one's grace
    trap->ExcuteEffect(cat);
    PhysicsScene::Steps(1);
    eng::Vec2 v = body->velocity();
    if (std::abs(v.x) < 1e-4f && std::abs(v.y + g - 2) < 1e-3f) ++up;
    else if (std::abs(v.x + 1.4142135f) < 1e-3f && std::abs(v.y + g - 1.4142135f) < 1e-3f) ++upLeft;
    else ++other;
  }
  EXPECT_EQ(other, 0) << "only (0, 100) and (-70.7, 70.7)";
  EXPECT_EQ(up + upLeft, draws);
  EXPECT_GT(up, draws * 2 / 5);
  EXPECT_GT(upLeft, draws * 2 / 5);
}

TEST(Trap, AFullMeterStaysFullButTheCatIsStillPushed) {
  ItemWorld world;
  ItemWorld::Item<TrapObject>({0, 0.25f}, {3, 0.5f}, false);
  PlayerObject* cat = MakeCodeCat({0, 3});
  world.Frames(1);  // its start-up runs Init again
  cat->CurValue = 100;
  bool fell = false;
  bool rose = world.RunUntil(
      [&] {
        float vy = cat->R2d()->velocity().y;
        fell = fell || vy < -2;
        return fell && vy > 1.2f;
      },
      150);
  EXPECT_TRUE(cat->IsDead);
  EXPECT_TRUE(rose) << "thrown up off the trap after falling onto it";
  EXPECT_FLOAT_EQ(cat->CurValue, 100);
}
