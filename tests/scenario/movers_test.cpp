// Looping movers and vanishing blocks in a map of our own: a mover with the defaults slides
// from where it stands at 3 units per second and is back at its start in the frame it comes
// within 0.05 of the end; one given InitPos starts there; a vanishing block is there at 4.9 s
// and gone at 5 s of game time, a pause holding the count, and cracks twice before it goes.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/time/Time.hpp"
#include "framework/music/MusicMgr.hpp"
#include "levels_fixture.hpp"
#include "movers_stage.hpp"
#include "objects/DelayMoveObject.hpp"
#include "objects/MoveObject.hpp"

using movers_test::MapObject;
using movers_test::Stage;

namespace {

// Runs until the map's objects are in; false when they never come.
bool loaded(Stage& s, const std::string& name) {
  // Start is used without the settling time of Begin, so the tests take over close to the moment
  // the objects appear and can count frames and seconds from there.
  s.Start();
  return s.RunUntil([&] { return !s.Listed(name).is_null(); }, 60);
}

}  // namespace

TEST(Movers, WithTheDefaultsItSlidesRightAtThreeAndIsBackAtTheStartWithinPointOhFiveOfTheEnd) {
  // No properties are given, so speed, end and automatic start all come from the template and the
  // code.
  Stage s({MapObject{"Cloud", "Items/Mover", {0, 0}}});
  ASSERT_TRUE(loaded(s, "Cloud"));
  const float step = 3.0f / 60;
  eng::Vec2 p = s.Where("Cloud");
  EXPECT_FLOAT_EQ(p.x, 0) << "stands at (0, 0)";
  EXPECT_FLOAT_EQ(p.y, 0);
  int wraps = 0;
  for (int i = 0; i < 4 * 60; ++i) {
    s.Frames(1);
    eng::Vec2 q = s.Where("Cloud");
    EXPECT_FLOAT_EQ(q.y, 0);
    // Foretells the wrap from the last position: 99 steps of 0.05 reach 4.95, so at p.x = 4.90 the
    // next frame must show 0 and never 4.95. The 1e-4 allows for rounding that builds up over the
    // added steps.
    if (p.x + step >= 4.95f - 1e-4f) {
      EXPECT_FLOAT_EQ(q.x, 0) << "back at the start in the frame it reached " << p.x + step;
      ++wraps;
    } else {
      EXPECT_NEAR(q.x - p.x, step, 1e-4f) << "frame " << i;
    }
    p = q;
  }
  // 240 frames hold two laps of 99 frames, with 42 left over for a third that does not finish.
  EXPECT_EQ(wraps, 2) << "4.95 units at 3 per second: a lap of 1.65 s";
}

TEST(Movers, APlacedMoverStartsWhereItStandsOrAtTheInitPosItIsGiven) {
  MapObject placed{"Log", "Items/Mover", {6, 5}};
  placed.Point("FinalPos", {12, 5}).Float("MoveSpeed", 1);
  // InitPos differs from the placement in both x and y, so a mover that took just one of them from
  // it would be noticed.
  MapObject given{"Cloud", "Items/Mover", {6, 8}};
  given.Point("InitPos", {2, 9}).Point("FinalPos", {9, 9}).Float("MoveSpeed", 1);
  Stage s({placed, given});
  ASSERT_TRUE(loaded(s, "Log"));
  // At speed 1 a single step is 1/60 of a unit, small enough to tell the starting point itself.
  s.Frames(1);  // start-up and the first step
  EXPECT_NEAR(s.Where("Log").x, 6 + 1.0f / 60, 1e-4f) << "not at the world origin";
  EXPECT_FLOAT_EQ(s.Where("Log").y, 5);
  EXPECT_NEAR(s.Where("Cloud").x, 2 + 1.0f / 60, 1e-4f);
  EXPECT_FLOAT_EQ(s.Where("Cloud").y, 9);
}

TEST(Movers, StartStopResetAndSpeedFromOutside) {
  MapObject o{"Cloud", "Items/Mover", {3, 6}};
  o.Point("FinalPos", {13, 6});
  // MapObject has no helper for a bool, so the property is added by hand in Tiled's form of name,
  // type and value.
  o.properties.push_back({{"name", "AutoStart"}, {"type", "bool"}, {"value", false}});
  Stage s({o});
  ASSERT_TRUE(loaded(s, "Cloud"));
  auto* mover = levels_test::Level::Find<MoveObject>();
  ASSERT_NE(mover, nullptr);
  s.Frames(10);
  EXPECT_FALSE(mover->isMoving());
  EXPECT_FLOAT_EQ(s.Where("Cloud").x, 3) << "AutoStart off: it waits";
  mover->StartMoving();
  s.Frames(60);
  // 60 frames at the default 3 per second: from 3 to 6.
  EXPECT_NEAR(s.Where("Cloud").x, 6, 1e-3f);
  mover->SetSpeed(0);
  EXPECT_FALSE(mover->isMoving()) << "speed 0 stops it";
  mover->StartMoving();
  EXPECT_FALSE(mover->isMoving()) << "and it does not start again without a speed";
  // Speed 0 cleared the moving state, so the test gives a speed first and then starts again. The
  // mover goes on from where it stopped: 30 frames at 2 per second take it from 6 to 7.
  mover->SetSpeed(2);
  mover->StartMoving();
  s.Frames(30);
  EXPECT_NEAR(s.Where("Cloud").x, 7, 1e-3f);
  mover->StopMoving();
  // Stopped before the reset, so that the place can be checked some frames later: a mover still
  // running at 2 per second would be near 3.17 after 5 frames.
  mover->ResetToInit();
  s.Frames(5);
  EXPECT_FLOAT_EQ(s.Where("Cloud").x, 3);
}

TEST(VanishBlocks, ABlockIsThereAtFourPointNineSecondsAndGoneAtFive) {
  Stage s({MapObject{"Shortcut", "Items/VanishBlock", {12, 3}, {0.96f, 0.48f}}});
  ASSERT_TRUE(loaded(s, "Shortcut"));
  float start = eng::Time::time();
  // The small slack keeps rounding in the summed time from costing one more frame, which would
  // move the check from 4.9 s to about 4.917 s.
  ASSERT_TRUE(s.RunUntil([&] { return eng::Time::time() - start >= 4.9f - 1e-3f; }, 400));
  EXPECT_TRUE(s.Listed("Shortcut")["active"].get<bool>()) << "still there at 4.9 s";
  ASSERT_TRUE(s.RunUntil([&] { return s.Listed("Shortcut").is_null(); }, 12));
  // The tolerance is one and a half frames, as both the start and the end are seen at whole
  // frames.
  EXPECT_NEAR(eng::Time::time() - start, 5.0f, 1.5f / 60) << "gone at 5 s";
}

TEST(VanishBlocks, ItCracksTwiceAudiblyInItsLastTwoSeconds) {
  Stage s({MapObject{"Shortcut", "Items/VanishBlock", {12, 3}, {0.96f, 0.48f}}});
  ASSERT_TRUE(loaded(s, "Shortcut"));
  // The reference points into the block, so each use must come before the block goes at 5 s; the
  // last one is at 4.5 s.
  eng::Transform& look = *levels_test::Level::Find<DelayMoveObject>()->transform().Find("Look");
  auto cracked = [&](const char* which) { return look.Find(which)->object().activeSelf(); };
  // Counts the requests for the sound, which needs no audible playback in a headless run.
  auto cracks = [] {
    const auto& all = MusicMgr::Instance()->SoundsRequested();
    return std::count(all.begin(), all.end(), std::string("碎裂"));
  };
  float start = eng::Time::time();
  // Times are measured from the one start, not from the previous call: until(3.6f) after until(3)
  // runs 0.6 s more.
  auto until = [&](float t) { return s.RunUntil([&] { return eng::Time::time() - start >= t; }, 400); };
  ASSERT_TRUE(until(3));
  EXPECT_FALSE(cracked("Crack1"));
  EXPECT_EQ(cracks(), 0);
  ASSERT_TRUE(until(3.6f));
  EXPECT_TRUE(cracked("Crack1")) << "a first crack";
  EXPECT_FALSE(cracked("Crack2"));
  EXPECT_EQ(cracks(), 1);
  ASSERT_TRUE(until(4.5f));
  EXPECT_TRUE(cracked("Crack2")) << "and a second one while it shakes";
  EXPECT_EQ(cracks(), 2);
}

TEST(VanishBlocks, APauseHoldsTheCount) {
  Stage s({MapObject{"Shortcut", "Items/VanishBlock", {12, 3}, {0.96f, 0.48f}}});
  ASSERT_TRUE(loaded(s, "Shortcut"));
  s.Frames(4 * 60);
  // Frames go on running at scale 0 while game time stands still, so a block counting frames or
  // real time would be gone after these 180.
  eng::Time::setTimeScale(0);
  s.Frames(3 * 60);
  EXPECT_FALSE(s.Listed("Shortcut").is_null()) << "7 s on the clock, 4 s of them in play";
  eng::Time::setTimeScale(1);
  // 4 s plus 50 frames is about 4.83 s, still there; 20 more make about 5.17 s, and it is gone.
  s.Frames(50);
  EXPECT_FALSE(s.Listed("Shortcut").is_null());
  s.Frames(20);
  EXPECT_TRUE(s.Listed("Shortcut").is_null());
}
