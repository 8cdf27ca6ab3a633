// The cat walking, jumping and standing in the Sandbox, steered by move and jump commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "anim/PlayerUICheck.hpp"
#include "cat_sandbox.hpp"
#include "engine/core/Layers.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "input/Commands.hpp"
#include "objects/PlayerObject.hpp"
#include "ui/GameDialogueMgr.hpp"

namespace {

class CatWalk : public CatSpecialCases {};  // expected: the walking speed

}  // namespace

TEST_P(CatWalk, TwoSecondsOfWalkingCoverTheSpeedAndReleasingStopsAtOnce) {
  CatSandbox& s = Sandbox();
  float x0 = s.Position().x;
  // One command is enough for the whole walk: the input stays in force until another move command
  // replaces it.
  s.Send(MoveCommand({1, 0}));
  s.Seconds(2);
  EXPECT_NEAR(s.Position().x - x0, 2 * GetParam().expected, 0.3f);
  EXPECT_FLOAT_EQ(s.Velocity().x, GetParam().expected);
  EXPECT_EQ(s.StateName(), "WalkState");

  // A zero direction stands for letting go of the keys. One frame later the speed must be exactly
  // 0 and the state idle.
  s.Send(MoveCommand({0, 0}));
  s.Frames(1);
  EXPECT_EQ(s.Velocity().x, 0) << "no slowing down";
  EXPECT_EQ(s.StateName(), "IdleState");
  float stopped = s.Position().x;
  s.Seconds(0.5f);
  EXPECT_NEAR(s.Position().x, stopped, 0.05f);

  // The state dump must agree with what the sandbox reads from the cat directly, including the
  // special flag of this case.
  auto dump = s.App().StateDump();
  EXPECT_EQ(dump["player"]["state"], "IdleState");
  EXPECT_EQ(dump["player"]["IsSp"], GetParam().special);
  EXPECT_EQ(dump["player"]["IsGrounded"], true);
  EXPECT_NEAR(dump["player"]["x"].get<double>(), s.Position().x, 1e-4);
}

// The special speed is the normal 3 times the move modifier 1.3, which gives 3.9.
INSTANTIATE_TEST_SUITE_P(Cat, CatWalk, ::testing::Values(SpecialCase{false, 3}, SpecialCase{true, 3.9f}), SpecialCaseName);

TEST(CatJump, ARunsJumpFallLandIdleAboutTwoAndAHalfUnitsHighInAboutOneSecond) {
  CatSandbox s;
  float ground = s.Position().y;
  s.Send(JumpCommand());
  EXPECT_EQ(s.StateName(), "JumpState");
  // The list starts with the jump state because the command enters it at once, before the first
  // watched frame. Later states are added only when they change, so the list shows the order and
  // not the duration.
  std::vector<std::string> states{"JumpState"};
  float top = ground;
  int airFrames = 0, frames = 0;
  s.Watch(120, [&] {
    ++frames;
    if (states.back() != s.StateName()) states.push_back(s.StateName());
    top = std::max(top, s.Position().y);
    // Keeps the number of the last frame above the ground. The limits of 54 and 66 frames are 0.9
    // and 1.1 seconds at 60 frames a second.
    if (s.Position().y > ground + 0.02f) airFrames = frames;
  });
  EXPECT_EQ(states, (std::vector<std::string>{"JumpState", "FallState", "LandState", "IdleState"}));
  EXPECT_NEAR(top - ground, 2.5f, 0.15f);
  EXPECT_GE(airFrames, 54) << "air time " << airFrames / 60.0f << " s";
  EXPECT_LE(airFrames, 66) << "air time " << airFrames / 60.0f << " s";
  EXPECT_NEAR(s.Position().y, ground, 0.02f);
  EXPECT_EQ(s.SoundCount("弹跳"), 1);
  EXPECT_EQ(s.SoundCount("落地"), 1);
}

TEST(CatJump, ASecondJumpDuringTheCoolDownIsRefused) {
  CatSandbox s;
  s.Send(JumpCommand());
  // No frame has run since the first command, so the jump is requested but not yet carried out;
  // the repeat must not count as a second one.
  s.Send(JumpCommand());  // the first is still pending
  s.Seconds(0.3f);
  EXPECT_EQ(s.StateName(), "FallState");
  s.Send(JumpCommand());  // in the air
  EXPECT_EQ(s.StateName(), "FallState");
  // A refused jump must leave no trigger behind, or the cat would jump again by itself on landing.
  EXPECT_FALSE(s.Cat().StateMachine->MoveData.IsJumpTrigger);
  EXPECT_EQ(s.SoundCount("弹跳"), 1);

  s.Seconds(1.2f);  // landed and idle again: jumping works once more
  ASSERT_EQ(s.StateName(), "IdleState");
  s.Send(JumpCommand());
  EXPECT_EQ(s.StateName(), "JumpState");
  EXPECT_EQ(s.SoundCount("弹跳"), 2);
}

TEST(CatJump, WithTheSpecialStatusTheJumpIsStronger) {
  CatSandbox s;
  s.Send(SpecialCommand());
  // The status is switched on before the jump, since the stronger force has to apply at take-off.
  // The height grows with the square of the speed: 1.2 x 1.2 = 1.44, so about 3.6 units instead of
  // 2.5.
  float ground = s.Position().y, top = ground;
  s.Send(JumpCommand());
  s.Watch(60, [&] { top = std::max(top, s.Position().y); });
  // Force 1.2 times larger: 1.2 times the take-off speed, about 1.44 times the height.
  EXPECT_NEAR(top - ground, 1.44f * 2.5f, 0.3f);
}

TEST(CatWall, WalkingIntoAGroundWallGivesNoHorizontalSpeedAndWalkingAwayIsFree) {
  CatSandbox s;
  s.PlaceAt("MarkWall");
  s.Send(MoveCommand({1, 0}));
  s.Seconds(2.5f);
  EXPECT_EQ(s.Velocity().x, 0);
  float x = s.Position().x;
  // The wall's face is at x = 61, so the cat has to stop between 60.4 and 60.6.
  EXPECT_LT(x, 61 - 0.4f) << "stopped by the probe before touching the wall";
  EXPECT_GT(x, 61 - 0.6f);
  EXPECT_EQ(s.StateName(), "WalkState") << "still pressing";
  s.Seconds(0.5f);
  EXPECT_NEAR(s.Position().x, x, 0.01f);

  // The block applies only towards the wall: the opposite direction gives full speed in the very
  // next frame, and half a second at 3 covers 1.5 units.
  s.Send(MoveCommand({-1, 0}));
  s.Frames(1);
  EXPECT_FLOAT_EQ(s.Velocity().x, -3);
  s.Seconds(0.5f);
  EXPECT_NEAR(s.Position().x, x - 1.5f, 0.1f);
}

TEST(CatFall, FallingNeverExceedsEightUnitsPerSecondAndWithoutInputIsStraight) {
  CatSandbox s;
  eng::Vec2 high = s.Marker("MarkHigh");
  // Set directly and not through PlaceAt, which would let half a second of the fall pass before
  // the watching starts.
  s.Cat().transform().setPosition({high.x, high.y, 0});
  float fastest = 0;
  // Falling speeds are negative, so the smallest value is the fastest. The 90 frames include the
  // landing, which the checks below rely on.
  s.Watch(90, [&] { fastest = std::min(fastest, s.Velocity().y); });
  EXPECT_FLOAT_EQ(fastest, -8) << "reaches the limit and no more";
  EXPECT_NEAR(s.Position().x, high.x, 1e-3f);
  EXPECT_NEAR(s.Position().y, 2, 0.02f) << "landed on the floor";
  EXPECT_EQ(s.StateName(), "IdleState") << "only a jump leads to the fall state";
}

TEST(CatGround, OverTheNarrowGapTheCatStandsOnItsEdges) {
  CatSandbox s;
  s.PlaceAt("MarkGap");
  // A full second gives the cat time to sink or slide if the edges did not carry it.
  s.Seconds(1);
  EXPECT_TRUE(s.Grounded());
  EXPECT_NEAR(s.Position().x, s.Marker("MarkGap").x, 0.01f);
  EXPECT_NEAR(s.Position().y, 2, 0.03f) << "did not sink into the gap";

  // The jump is taken only if the ground check also works here, where there is no floor under the
  // cat's middle.
  s.Send(JumpCommand());
  EXPECT_EQ(s.StateName(), "JumpState") << "a jump from over the gap works";
}

TEST(CatGround, TheEveryFrameGroundLineIsVerboseAndStaysOutOfTheDefaultLog) {
  CatSandbox s;
  s.Seconds(1);
  // Lines may still wait in a buffer; without this the file could lack the text merely because it
  // had not been written yet.
  eng::log::Flush();
  EXPECT_FALSE(s.Log().Contains("是否接地"));
  // Opens the file anew at each call, so the later check sees the lines added since. Binary mode
  // keeps the line ends as written.
  auto file = [&] {
    std::ifstream in(s.Config().logFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(file().find("是否接地"), std::string::npos);

  eng::log::SetLevel(eng::LogLevel::Verbose);
  s.Frames(2);
  // The level belongs to the whole process, so it is put back before the checks; otherwise later
  // tests would log verbosely too.
  eng::log::SetLevel(eng::LogLevel::Plain);
  // Two frames, one line each: this shows that the line is written every frame and was only held
  // back by the level.
  EXPECT_EQ(s.Log().Count("是否接地True"), 2u);
  EXPECT_TRUE(s.Log().Contains(eng::LogLevel::Verbose, "是否接地True"));
  EXPECT_NE(file().find("[verbose] 是否接地True\n"), std::string::npos) << "flushed at the frame's end";
}

// The Sandbox's pool of real water runs from x = 35 to 42, its surface level with the floor.
constexpr float kPoolLeft = 35;

class CatSurface : public ::testing::TestWithParam<const char*> {};

TEST_P(CatSurface, CountsAsGroundAndJumpsLikeTheGround) {
  CatSandbox s;
  // The parameter is the name of the marker that stands on the surface under test.
  s.PlaceAt(GetParam());
  EXPECT_TRUE(s.Grounded());
  float ground = s.Position().y, top = ground;
  EXPECT_NEAR(ground, 2, 0.03f);
  s.Send(JumpCommand());
  EXPECT_EQ(s.StateName(), "JumpState");
  std::vector<std::string> states{"JumpState"};
  s.Watch(90, [&] {
    top = std::max(top, s.Position().y);
    if (states.back() != s.StateName()) states.push_back(s.StateName());
  });
  EXPECT_NEAR(top - ground, 2.5f, 0.15f);
  EXPECT_EQ(states, (std::vector<std::string>{"JumpState", "FallState", "LandState", "IdleState"}));
}

// The test name is the marker's without its first four letters: MarkObstacle becomes Obstacle.
INSTANTIATE_TEST_SUITE_P(Cat, CatSurface, ::testing::Values("MarkObstacle", "MarkCollision"),
                         [](const auto& info) { return std::string(info.param).substr(4); });

TEST(CatGround, WalkingAcrossEveryKindOfSurfaceKeepsItsFeet) {
  CatSandbox s;
  s.PlaceAt("MarkGap");
  s.Send(MoveCommand({1, 0}));
  // The floor is at 2, so the lowest point of the walk shows a dip at a seam even if the cat has
  // come up again by the end.
  float lowest = s.Position().y;
  bool alwaysGrounded = true;
  // Over the seams of the ground, obstacle and collision surfaces up to the pool.
  s.Watch(int((kPoolLeft - 0.5f - s.Marker("MarkGap").x) / 3 * 60), [&] {
    lowest = std::min(lowest, s.Position().y);
    // Once false it stays false, so a single frame without ground fails the test.
    alwaysGrounded = alwaysGrounded && s.Grounded();
  });
  EXPECT_TRUE(alwaysGrounded);
  EXPECT_GT(lowest, 1.97f);
  // The number of frames is the distance divided by the speed of 3, times 60, so the walk should
  // end at 34.5, half a unit before the water.
  EXPECT_NEAR(s.Position().x, kPoolLeft - 0.5f, 0.3f);
}

TEST(CatWater, InThePoolTheCatFloatsStandsOnTheWaterAndJumpsOutOnToTheBank) {
  CatSandbox s;
  s.PlaceAt("MarkWater");
  // Gives the cat time to settle; the checks below are about floating at rest, between 1.5 and
  // 1.9, and not about the first plunge.
  s.Seconds(2);
  float y = s.Position().y;
  EXPECT_LT(y, 2 - 0.1f) << "sunk into the water";
  EXPECT_GT(y, 1.5f) << "and floating near its surface, 2";
  EXPECT_TRUE(s.Grounded()) << "the water counts as ground";
  s.Send(MoveCommand({1, 0}));
  s.Seconds(1.5f);
  EXPECT_LT(s.Position().x, 42) << "the bank stops the swim";
  // The move to the right is still in force from before, so the jump carries the cat over the edge
  // at 42 and not straight up.
  s.Send(JumpCommand());
  s.Seconds(1.5f);
  EXPECT_GT(s.Position().x, 42.5f) << "out on the bank";
  EXPECT_NEAR(s.Position().y, 2, 0.03f);
}

TEST(CatTemplate, ATapPicksTheTapTargetAndTheTapCheckActsOnTheCatsOwnAnimatorAndBubble) {
  CatSandbox s;
  eng::Vec2 p = s.Position();
  // Three heights over the body, because the cat's own collider lies in the same place: at each of
  // them the tap target has to be the one found.
  for (float dy : {0.2f, 0.5f, 0.8f}) {
    eng::Collider2D* hit = eng::Physics2D::ColliderAtPoint({p.x, p.y + dy});
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit->object().CompareTag("PlayerUI")) << "at height " << dy << ": " << hit->object().name();
    EXPECT_EQ(hit->object().layer(), eng::layers::NameToLayer("UI"));
  }
  EXPECT_TRUE(s.Cat().object().CompareTag("Player"));
  EXPECT_EQ(s.Cat().object().layer(), eng::layers::NameToLayer("Player"));
  EXPECT_EQ(eng::Physics2D::ColliderAtPoint({p.x, p.y + 1.5f}), nullptr) << "nothing above the cat's head";

  // What the tap check on the cat acts on: the animator with the tap states, and the bubble.
  auto* check = s.Cat().GetComponent<PlayerUICheck>();
  ASSERT_NE(check, nullptr);
  // The check must hold the very animator and bubble that the cat uses, not another instance, or a
  // tap would have no visible effect on this cat.
  EXPECT_EQ(check->_animator.get(), s.Cat().animator.get());
  ASSERT_NE(check->_animator.get(), nullptr);
  EXPECT_EQ(check->_animator->object().name(), "Body");
  EXPECT_EQ(check->_dialogueMgr.get(), s.Cat().GetComponent<GameDialogueMgr>());
  EXPECT_FALSE(check->dialogueText.empty());
  EXPECT_FALSE(s.Log().Contains(eng::LogLevel::Error, "Objects/Cat")) << "the template's references all resolve";
}
