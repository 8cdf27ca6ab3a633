// Level 6's lake teaches timing: a cat that swims across while the water is dark (little lift)
// sinks and cannot jump out on to the far bank, one that waits for the water to lighten gets
// across.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.hpp"
#include "input/Commands.hpp"
#include "input/InputMediator.hpp"
#include "levels_fixture.hpp"
#include "manager/LevelDataMgr.hpp"
#include "objects/PlayerObject.hpp"
#include "objects/RiverObject.hpp"
#include "objects/WaterAreaObject.hpp"

using levels_test::Level;
using levels_test::PanelState;

namespace {

// Swims from the near bank for `seconds`, walking right and jumping as often as the cat can;
// true when it stands past the far bank. `lowest` gets the lowest the cat went.
bool swimAcross(Level& level, const WaterAreaObject& lake, float seconds, float& lowest) {
  PlayerObject* cat = LevelDataMgr::Instance()->Player();
  float left = lake.transform().position().x - lake.Size.x * 0.5f, right = left + lake.Size.x;
  cat->transform().setPosition({left - 0.6f, lake.SurfaceTop() + 0.2f, 0});
  cat->R2d()->setVelocity({0, 0});
  MoveCommand walk({1, 0});
  InputMediator::Instance()->DispatchCommand(walk);
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    if (i % 30 == 0) {
      JumpCommand jump;
      InputMediator::Instance()->DispatchCommand(jump);
    }
    level.Frames(1);
    lowest = std::min(lowest, cat->transform().position().y);
  }
  MoveCommand stop({0, 0});
  InputMediator::Instance()->DispatchCommand(stop);
  return cat->transform().position().x > right + 0.3f;
}

}  // namespace

TEST(Level6Lake, SwimmingInDarkWaterFailsWhereWaitingForItToLightenGetsAcross) {
  Level level(6);
  level.Start();
  ASSERT_TRUE(level.RunUntil([] { return PanelState("GamePanel") == "shown"; }, 900));
  eng::SceneObject* lakeObject = eng::World::Get().Find("Lake");
  ASSERT_NE(lakeObject, nullptr);
  auto* lake = lakeObject->GetComponent<WaterAreaObject>();
  auto* river = lakeObject->GetComponent<RiverObject>();
  ASSERT_TRUE(lake && river);

  ASSERT_TRUE(level.RunUntil([&] { return river->phase() > 0.85f && river->IntervalSp > 0; }, 40 * 60));
  float lowest = 1000;
  EXPECT_FALSE(swimAcross(level, *lake, 6, lowest)) << "the dark water held the cat down";
  EXPECT_LT(lowest, lake->SurfaceTop() - 1.5f) << "it sank deep";

  ASSERT_TRUE(level.RunUntil([&] { return river->phase() < 0.1f; }, 40 * 60));
  lowest = 1000;
  EXPECT_TRUE(swimAcross(level, *lake, 6, lowest)) << "the light water carried it to the far bank";
  EXPECT_GT(lowest, lake->SurfaceTop() - 1) << "afloat all the way";
}
