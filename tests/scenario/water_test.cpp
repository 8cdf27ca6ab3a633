// Real water in a map of our own: the phase, the colour and the lift follow the cycle (half
// way after 10 s at 0.05 per second, turning back at 20 s); a cat dropped in floats near the
// surface, can jump out, floats lower as the lift falls and sinks late in the cycle.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/BuoyancyEffector2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "framework/music/MusicMgr.hpp"
#include "input/Commands.hpp"
#include "levels_fixture.hpp"
#include "movers_stage.hpp"
#include "objects/PlayerObject.hpp"
#include "objects/RiverObject.hpp"

using movers_test::MapObject;
using movers_test::Stage;

namespace {

// A pond left of the floor: water from y = -2 up to y = 1, banks of ground around it.
std::vector<MapObject> pond(float minFloat, float maxFloat) {
  MapObject water{"Pond", "Items/Water", {4.5f, -0.5f}, {5, 3}};
  water.Text("sizeField", "WaterAreaObject.Size")
      .Float("IntervalSp", 0.05f)
      .Float("minFloat", minFloat)
      .Float("maxFloat", maxFloat);
  return {water, MapObject{"Bottom", "", {4.5f, -2.5f}, {7, 1}}, MapObject{"Bank", "", {1.5f, 0}, {1, 4}}};
}

constexpr float kSurface = 1;

long sounds(const std::string& name) {
  const auto& all = MusicMgr::Instance()->SoundsRequested();
  return std::count(all.begin(), all.end(), name);
}

struct Pond : Stage {
  explicit Pond(float minFloat = 0, float maxFloat = 6) : Stage(pond(minFloat, maxFloat)) {}
  RiverObject& River() { return *levels_test::Level::Find<RiverObject>(); }
  // Starts the level, drops the cat over the middle of the pond and gives it `frames`.
  float Drop(float fromY, int frames) {
    Begin();
    PutCat({4.5f, fromY});
    Frames(frames);
    return CatAt().y;
  }
  float Density() { return River().effector->density; }
};

}  // namespace

TEST(Water, PhaseColourAndLiftFollowTheCycleAndTurnBackAtTwentySeconds) {
  Pond s(1, 5);
  s.Begin();
  const float perFrame = 0.05f / 60;
  float phase = s.River().phase();
  s.Frames(600);
  EXPECT_NEAR(s.River().phase() - phase, 0.5f, perFrame);
  float half = s.River().phase();
  EXPECT_NEAR(s.Density(), 5 - half * 4, 1e-4f) << "from maxFloat towards minFloat";
  eng::Color c = s.River().spriteRenderer->color, a = s.River().startColour(), b = s.River().endColour();
  EXPECT_NEAR(c.r, a.r + (b.r - a.r) * half, 1e-4f);
  EXPECT_NEAR(c.a, a.a + (b.a - a.a) * half, 1e-4f) << "darker and more opaque";
  EXPECT_NEAR(a.b, 1.0f, 1e-6f);
  EXPECT_NEAR(b.a, 194 / 255.0f, 1e-6f);

  float highest = 0;
  int rising = 0, falling = 0;
  for (int i = 0; i < 720; ++i) {
    float before = s.River().phase();
    s.Frames(1);
    highest = std::max(highest, s.River().phase());
    (s.River().phase() > before ? rising : falling) += 1;
  }
  EXPECT_FLOAT_EQ(highest, 1) << "the phase reaches 1 at 20 s";
  EXPECT_GT(falling, 100) << "and runs back down after it";
  EXPECT_NEAR(s.River().phase(), 1 - (720 - rising) * perFrame, 2 * perFrame);
  EXPECT_NEAR(s.Density(), 5 - s.River().phase() * 4, 1e-4f);
}

TEST(Water, ACatDroppedInFloatsNearTheSurfaceAndJumpsOut) {
  Pond s;
  float y = s.Drop(3, 180);
  EXPECT_LT(y, kSurface) << "in the water";
  EXPECT_GT(y, kSurface - 0.4f) << "floating near the surface";
  EXPECT_NEAR(s.Cat().R2d()->velocity().y, 0, 0.3f) << "settled";
  EXPECT_TRUE(s.Cat().StateMachine->MoveData.IsGrounded) << "the water counts as ground";
  EXPECT_EQ(sounds("水花"), 1) << "falling in splashes once, bobbing at the surface does not";

  s.Send(JumpCommand());
  float top = y;
  for (int i = 0; i < 60; ++i) {
    s.Frames(1);
    top = std::max(top, s.CatAt().y);
  }
  EXPECT_GT(top, kSurface + 1.5f) << "a jump clears the water";
}

TEST(Water, TheCatFloatsLowerAsTheLiftFallsAndSinksLateInTheCycle) {
  Pond s;
  float early = s.Drop(2, 150);
  s.Frames(8 * 60);  // about 11 s into the cycle: density near 2.7
  float later = s.CatAt().y;
  EXPECT_LT(later, early - 0.15f) << "lower in the water";
  EXPECT_GT(later, kSurface - 0.85f) << "still afloat";
  s.Frames(9 * 60);  // about 20 s: for the last few the water has held the cat up no more
  EXPECT_LT(s.CatAt().y, -1.9f) << "on the bottom of the pond";
}
