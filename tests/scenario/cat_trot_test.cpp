// The cat's body trots while it walks in its idle pose, and settles back to the animator's
// pose when it stops; the walk cycle of the special status is left alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "cat_sandbox.hpp"
#include "engine/anim/Animator.hpp"
#include "input/Commands.hpp"
#include "objects/PlayerObject.hpp"

namespace {

eng::Transform& Body(CatSandbox& s) { return *s.Cat().transform().Find("Body"); }

}  // namespace

TEST(CatTrot, WalkingHopsAndRocksTheBodyAndStandingSettlesIt) {
  CatSandbox s;
  const float rest = Body(s).localPosition().y;
  float highest = rest, rockiest = 0;
  s.Send(MoveCommand({1, 0}));
  s.Watch(90, [&] {
    highest = std::max(highest, Body(s).localPosition().y);
    rockiest = std::max(rockiest, std::abs(Body(s).localRotation()));
  });
  EXPECT_GT(highest - rest, 0.03f) << "a hop while walking";
  EXPECT_LE(highest - rest, 0.07f + 1e-4f);
  EXPECT_GT(rockiest, 1.0f);
  EXPECT_NEAR(s.Cat().transform().position().y, s.Position().y, 1e-6f) << "only the picture moves";

  s.Send(MoveCommand({0, 0}));
  s.Seconds(1);
  EXPECT_FLOAT_EQ(Body(s).localPosition().y, rest);
  EXPECT_FLOAT_EQ(Body(s).localRotation(), 0);
}

TEST(CatTrot, TheWalkCycleOfTheSpecialStatusIsNotBobbed) {
  CatSandbox s;
  s.Cat().SetSpecial();
  s.Send(MoveCommand({1, 0}));
  float rockiest = 0;
  s.Watch(60, [&] { rockiest = std::max(rockiest, std::abs(Body(s).localRotation())); });
  EXPECT_TRUE(Body(s).object().GetComponent<eng::Animator>()->IsInState("Walk"));
  EXPECT_LT(rockiest, 0.5f) << "the walk clip has its own steps";
}
