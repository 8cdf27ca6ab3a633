// The running frog in a yard of our own: every touch croaks, raises the meter by 30 and
// throws the cat up and away, never down; it runs its beat, turning within 0.3 of each end.
// And a long run with both enemies keeps the number of states and projectiles flat.
#include <gtest/gtest.h>

#include "anim/BaseCharacterState.hpp"
#include "enemy_yard.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/RigidBody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "objects/HitGrace.hpp"
#include "objects/PlayerObject.hpp"
#include "objects/enemies/RunFrogObject.hpp"

namespace {

using Json = EnemyYard::Json;

Json Frog(int id, const std::string& name, eng::Vec2 from, eng::Vec2 to, float speed) {
  return EnemyYard::Enemy(
      id, name, "Frog", {0, 0},
      {{"StartPos[0]", from.x}, {"StartPos[1]", from.y}, {"EndPos[0]", to.x}, {"EndPos[1]", to.y}, {"MoveSpeed", speed}});
}

eng::Animator& Animator(const std::string& frog) {
  return *eng::World::Get().Find("Enemies/" + frog + "/Body")->GetComponent<eng::Animator>();
}

}  // namespace

TEST(Frog, EveryTouchCroaksAddsThirtyAndThrowsTheCatUpAndAway) {
  // Frogs that stand still (both ends one point): on the floor, and hovering at head height.
  EnemyYard yard(EnemyYard::Enemies{Frog(41, "Sitting", {31, 2}, {31, 2}, 2), Frog(42, "Hovering", {24, 2.5f}, {24, 2.5f}, 2)});
  struct Case {
    const char* what;
    eng::Vec2 cat;
    bool up;  // pushed straight up, else straight to the left
  };
  const Case cases[] = {{"cat above the frog", {31, 2.4f}, true},
                        {"cat below the frog", {24, 2}, true},
                        {"cat level with the frog, to its left", {30.55f, 2}, false}};
  float expected = 0;
  long croaks = 0;
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      yard.PlaceCat({5, 2});
      yard.Seconds(HitGrace::kSeconds);  // a new touch, past the last one's grace
      yard.PlaceCat(c.cat);
      float topSpeed = 0;
      float fromX = yard.Cat().transform().position().x;
      float leftmost = fromX;
      for (int i = 0; i < 4; ++i) {
        yard.Frames(1);
        topSpeed = std::max(topSpeed, yard.Cat().R2d()->velocity().y);
        leftmost = std::min(leftmost, yard.Cat().transform().position().x);
      }
      expected += 30;
      EXPECT_FLOAT_EQ(yard.Cat().CurValue, expected) << c.what;
      EXPECT_EQ(yard.SoundCount("呱呱_"), ++croaks) << c.what;
      if (c.up) {
        // A push of 600 is 12 units a second on the cat, less what it was falling at.
        EXPECT_GT(topSpeed, 10.5f) << c.what << ": a push of 600 straight up";
        EXPECT_LE(topSpeed, 600 * 0.02f) << c.what;
        EXPECT_NEAR(yard.Cat().transform().position().x, c.cat.x, 0.01f) << c.what;
      } else {
        EXPECT_LT(topSpeed, 0.5f) << c.what << ": not thrown up";
        EXPECT_LT(leftmost, fromX - 0.15f) << c.what << ": thrown away to the left";
      }
    }
  }
  long named = yard.SoundCount("呱呱_1") + yard.SoundCount("呱呱_2") + yard.SoundCount("呱呱_3");
  EXPECT_EQ(named, croaks) << "each croak is one of the three";
}

TEST(Frog, RunsItsBeatTurningWithinAThirdOfAUnitOfEachEnd) {
  EnemyYard yard(EnemyYard::Enemies{Frog(41, "Frog", {50, 2}, {56, 2}, 3)});
  float lo = 100, hi = 0;
  bool sawRight = false, sawLeft = false;
  float last = yard.Listed("Frog")["x"].get<float>();
  for (int i = 0; i < 60 * 6; ++i) {
    yard.Frames(1);
    float now = yard.Listed("Frog")["x"].get<float>();
    float dir = Animator("Frog").GetFloat("Dir");
    if (now > last + 1e-4f) {
      sawRight = true;
      EXPECT_EQ(dir, 0) << "running right";
    }
    if (now < last - 1e-4f) {
      sawLeft = true;
      EXPECT_EQ(dir, 1) << "running left";
    }
    lo = std::min(lo, now);
    hi = std::max(hi, now);
    last = now;
  }
  EXPECT_TRUE(sawRight && sawLeft);
  EXPECT_GT(hi, 56 - 0.3f - 0.06f);
  EXPECT_LT(hi, 56);
  EXPECT_LT(lo, 50 + 0.3f);
  EXPECT_GT(lo, 50 - 0.06f);
  EXPECT_NEAR(yard.Listed("Frog")["y"].get<float>(), 2, 1e-4f);
}

TEST(Enemies, TenMinutesOfThrowingAndRunningKeepStatesAndProjectilesFlat) {
  // The tutorial's meter stops at 80 %, so the cat outlasts the ten minutes under fire.
  EnemyYard yard(EnemyYard::Enemies{EnemyYard::Enemy(40, "Dude", "Dude", {12, 2},
                                                     {{"L_Range[0]", 11},
                                                      {"L_Range[1]", 2},
                                                      {"R_Range[0]", 13},
                                                      {"R_Range[1]", 2},
                                                      {"CheckRangeRadius", 4},
                                                      {"CheckDistance", 0.5f}}),
                                    Frog(41, "Frog", {50, 2}, {56, 2}, 3)},
                 0);
  yard.PlaceCat({10, 2});
  auto watch = [&](int seconds, int& states, size_t& thrown) {
    for (int i = 0; i < seconds * 60; ++i) {
      yard.Frames(1);
      states = std::max(states, BaseCharacterState::LiveCount());
      thrown = std::max(thrown, EnemyYard::Projectiles());
    }
  };
  int statesFirst = 0, statesLater = 0;
  size_t thrownFirst = 0, thrownLater = 0;
  watch(60, statesFirst, thrownFirst);
  size_t throws = yard.SoundCount("投掷");
  EXPECT_GT(throws, 60u) << "it kept throwing";
  watch(540, statesLater, thrownLater);
  EXPECT_GT(static_cast<size_t>(yard.SoundCount("投掷")), throws * 8);
  EXPECT_LE(statesLater, statesFirst) << "no state objects pile up";
  EXPECT_LE(statesFirst, 6);
  EXPECT_LE(thrownLater, 13u) << "six seconds of throws at most";
  EXPECT_FALSE(yard.Cat().IsDead);
  EXPECT_GE(yard.App().frame(), 600 * 60);
}

TEST(Frog, RunningIntoAStandingCatHurtsItOncePerTouch) {
  // The frog's push is mostly sideways and the cat's walk rule takes it away on the next
  // frame, so the frog keeps running into the cat: still one touch, one hit, one croak.
  EnemyYard yard(EnemyYard::Enemies{Frog(41, "Runner", {18, 2}, {34, 2}, 2.2f)});
  yard.PlaceCat({21, 2});
  auto* body = yard.Cat().transform().Find("Body")->object().GetComponent<eng::SpriteRenderer>();
  long hits = 0, faded = 0, tinted = 0;
  float last = yard.Cat().CurValue;
  for (int i = 0; i < 80; ++i) {
    yard.Frames(1);
    if (yard.Cat().CurValue > last) ++hits;
    last = yard.Cat().CurValue;
    if (yard.Cat().SinceHurt() < HitGrace::kSeconds) {
      faded += body->color.a < 1;
      tinted += body->color.a == 1 && body->color.g < 1;
    }
  }
  EXPECT_EQ(hits, 1);
  EXPECT_FLOAT_EQ(yard.Cat().CurValue, 30);
  EXPECT_EQ(yard.SoundCount("呱呱_"), 1);
  EXPECT_EQ(yard.SoundCount("青蛙扑"), 1) << "the hit's own sound";
  EXPECT_GT(tinted, 0) << "a red flash";
  EXPECT_GT(faded, 10) << "then the cat blinks";
  yard.Seconds(HitGrace::kSeconds);
  EXPECT_EQ(body->color, eng::Color::White()) << "and looks itself again after the grace";
}
