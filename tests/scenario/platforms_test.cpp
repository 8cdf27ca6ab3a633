// Moving platforms in a map of our own: a cat standing still rides exactly the platform's
// horizontal travel of each frame and none of a lift's; the turn within 0.3 of each end; the
// rider list keeps each object once and lets go of what leaves or is destroyed.
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/RigidBody2D.hpp"
#include "levels_fixture.hpp"
#include "movers_stage.hpp"
#include "objects/PlayerObject.hpp"
#include "objects/items/CircleMoveObject.hpp"

using movers_test::MapObject;
using movers_test::Stage;

namespace {

// The plank is placed on its own first end, so start-up has no distance to move it.
MapObject platform(const std::string& name, eng::Vec2 from, eng::Vec2 to, float speed) {
  MapObject o{name, "Items/Platform", from, {1.92f, 0.36f}};
  o.Point("StartPos", from).Point("EndPos", to).Float("MoveSpeed", speed);
  return o;
}

// Puts the cat on the plank and lets it land there.
void board(Stage& s, const std::string& name) {
  // Drops the cat from 0.2 above the plank's centre. It comes to rest about 0.135 above it, so the
  // fall is short, and 30 frames leave time to land while the plank moves on.
  eng::Vec2 p = s.Where(name);
  s.PutCat({p.x, p.y + 0.2f});
  s.Frames(30);
}

}  // namespace

// Compares the cat's step with the raft's in each frame, not their distance at the end, so a slip
// that later evens out is still found.
TEST(Platforms, ACatStandingStillIsCarriedByExactlyThePlatformsTravelOfEachFrame) {
  Stage s({platform("Raft", {12, 4}, {24, 4}, 1.5f)});
  s.Begin();
  board(s, "Raft");
  ASSERT_NEAR(s.CatAt().y, s.Where("Raft").y + 0.135f, 0.03f) << "standing on the plank";
  eng::Vec2 raft = s.Where("Raft"), cat = s.CatAt();
  int moved = 0;
  // At 1.5 units per second the 90 frames cover 2.25 units. The raft turns only at 23.7, far
  // beyond what it reaches here, so a frame without travel to the right would be an error.
  for (int i = 0; i < 90; ++i) {
    s.Frames(1);
    eng::Vec2 r = s.Where("Raft"), c = s.CatAt();
    // One frame's travel is 1.5 / 60 = 0.025, so the tolerance is a small fraction of it.
    EXPECT_NEAR(c.x - cat.x, r.x - raft.x, 1e-4f) << "frame " << i;
    moved += r.x > raft.x;
    raft = r, cat = c;
  }
  EXPECT_EQ(moved, 90) << "the raft travelled right on every frame";
  EXPECT_TRUE(s.Cat().StateMachine->MoveData.IsGrounded);
}

TEST(Platforms, ALiftThatOnlyRisesAndFallsDoesNotShiftItsRiderSideways) {
  Stage s({platform("Lift", {14, 3}, {14, 7}, 1.5f)});
  s.Begin();
  board(s, "Lift");
  float x = s.CatAt().x, y = s.CatAt().y, highest = y;
  for (int i = 0; i < 120; ++i) {
    s.Frames(1);
    EXPECT_NEAR(s.CatAt().x, x, 1e-4f) << "frame " << i;
    // The highest point is kept, not the last one. In these 120 frames the lift could travel 3
    // units, but it turns 0.3 short of y = 7 and may already be on its way down when the loop
    // ends.
    highest = std::max(highest, s.CatAt().y);
  }
  EXPECT_GT(highest, y + 1.5f) << "the lift carried the cat up through the physics contact";
}

TEST(Platforms, APlatformFromTheOriginToFourTurnsWithinPointThreeOfEachEnd) {
  // Placed elsewhere on the map: start-up puts it at StartPos.
  Stage s({platform("Shuttle", {0, 0}, {4, 0}, 1.2f)});
  s.Config().startLevel = Stage::kLevel;
  // Begin would spend at least 30 more frames, and the shuttle would have left its first end.
  // Waiting only until it is listed allows the check that it is at most one step away.
  s.Start();
  ASSERT_TRUE(s.RunUntil([&] { return !s.Listed("Shuttle").is_null(); }, 60));
  const float step = 1.2f / 60;
  eng::Vec2 first = s.Where("Shuttle");
  EXPECT_NEAR(first.x, 0, step + 1e-4f) << "starts at the first end";
  EXPECT_FLOAT_EQ(first.y, 0);
  // nearestBack starts at 10, beyond the whole track, so the first position on the way back
  // replaces it.
  float last = first.x, farthest = first.x, nearestBack = 10;
  int stillFrames = 0;
  bool turned = false;
  // 480 frames of 0.02 cover 9.6 units. The first turn comes after 3.7 and the second after 3.7 +
  // 3.4 = 7.1; a third would need 10.5. So the run holds exactly two turns, which the count of
  // still frames relies on.
  for (int i = 0; i < 8 * 60; ++i) {
    s.Frames(1);
    float x = s.Where("Shuttle").x;
    if (x == last) ++stillFrames;
    // Never set back. After the second turn x grows again, which leaves the minimum in nearestBack
    // as it was.
    if (x < last) turned = true;
    if (!turned) farthest = std::max(farthest, x);
    else nearestBack = std::min(nearestBack, x);
    last = x;
  }
  EXPECT_GT(farthest, 3.7f);
  // The turn is noticed only after a step, so the shuttle may pass 3.7 by one step and reach 3.72.
  EXPECT_LE(farthest, 3.7f + step + 1e-4f) << "turned within 0.3 of (4, 0)";
  EXPECT_LT(nearestBack, 0.3f);
  EXPECT_GE(nearestBack, 0.3f - step - 1e-4f) << "and again within 0.3 of (0, 0)";
  EXPECT_EQ(stillFrames, 2) << "one frame without travel at each turn";
}

TEST(Platforms, TheRiderListHoldsEachObjectOnceAndDropsWhatLeavesOrIsDestroyed) {
  Stage s({platform("Raft", {12, 4}, {24, 4}, 1.0f)});
  s.Begin();
  auto* raft = levels_test::Level::Find<CircleMoveObject>();
  ASSERT_NE(raft, nullptr);
  eng::Vec2 at = s.Where("Raft");
  // A crate with two colliders of its own, dropped onto the plank.
  eng::SceneObject* crate = eng::World::Get().CreateObject("Crate");
  crate->transform().setPosition({at.x, at.y + 0.5f, 0});
  crate->AddComponent<eng::RigidBody2D>();
  // Two boxes 0.2 high, at offsets -0.1 and 0.1, meet at the crate's centre and together span -0.2
  // to 0.2. Both can therefore be in the rider area at once.
  auto* low = crate->AddComponent<eng::BoxCollider2D>();
  low->setSize({0.4f, 0.2f});
  low->setOffset({0, -0.1f});
  auto* high = crate->AddComponent<eng::BoxCollider2D>();
  high->setSize({0.4f, 0.2f});
  high->setOffset({0, 0.1f});
  s.Frames(40);
  // An ASSERT, because the next line reads the first rider.
  ASSERT_EQ(raft->riders().size(), 1u) << "listed once for its two colliders";
  EXPECT_EQ(raft->riders()[0].get(), crate);
  EXPECT_NEAR(crate->transform().position().x - s.Where("Raft").x, 0, 0.05f) << "carried along";

  // Only the lower box goes; the upper one stays enabled and in place, so the list does not count
  // colliders for each object.
  low->setEnabled(false);
  s.Frames(2);
  EXPECT_TRUE(raft->riders().empty()) << "one collider leaving takes the object off, though the other is inside";

  low->setEnabled(true);
  s.Frames(2);
  ASSERT_EQ(raft->riders().size(), 1u) << "back in: listed again";
  eng::World::Get().Destroy(crate);
  // One frame is enough, because the platform clears out destroyed riders while carrying.
  s.Frames(1);
  EXPECT_TRUE(raft->riders().empty()) << "a destroyed rider is dropped at the next carry";
}
