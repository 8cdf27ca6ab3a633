// The urge value: its rise, the tutorial cap, AddValue's hurt and death, and the road from
// death to the result panel.
#include <gtest/gtest.h>

#include "cat_sandbox.hpp"
#include "framework/ui/UIMgr.hpp"
#include "input/Commands.hpp"
#include "objects/PlayerObject.hpp"
#include "ui/GameDialogueMgr.hpp"

namespace {

// The cap message as the bubble shows it, compared character by character; the final action's
// tutorial test expects the same text, so both change together.
const char* kTutorialLine = "就知道人不老实..还好我早有防备为了防止人按这个键喵特意把教程关的柿意值做了一定限制";

// An entry under this name is enough, whatever the state of the panel, so a panel that has been
// asked for but is not yet on screen counts too.
bool panelRequested(const char* name) {
  for (auto& [panel, state] : UIMgr::Instance()->PanelStates())
    if (panel == name) return true;
  return false;
}

// A missing component or an unset animator reads as not shown, so callers may use the bubble once
// this has returned true.
bool bubbleShown(PlayerObject& cat) {
  auto* bubble = cat.GetComponent<GameDialogueMgr>();
  return bubble && bubble->animator.get() && bubble->animator->object().activeSelf();
}

class CatMeterRise : public CatSpecialCases {};  // expected: the rise in ten seconds

}  // namespace

TEST_P(CatMeterRise, RisesAtTheLevelSpeedTwiceAsFastWithTheSpecialStatus) {
  CatSandbox& s = Sandbox();
  // Taken after the fixture has switched the special status on, and needed because the meter has
  // already risen while the sandbox was starting.
  float start = s.Cat().CurValue;
  s.Seconds(10);
  EXPECT_NEAR(s.Cat().CurValue - start, GetParam().expected, 0.05f);
  EXPECT_NEAR(s.Cat().CurValueProcess(), s.Cat().CurValue / 100, 1e-6f);
}

// Two a second gives 20 in ten seconds; the special status doubles the rise to 40.
INSTANTIATE_TEST_SUITE_P(Cat, CatMeterRise, ::testing::Values(SpecialCase{false, 20}, SpecialCase{true, 40}), SpecialCaseName);

TEST(CatMeter, TheTutorialStopsTheRiseAtEightyWithoutAWord) {
  CatSandbox s(CatSandbox::kTutorial);
  // At 2 a second the cap is reached after half a second; without it the meter would stand at 83.
  s.Cat().CurValue = 79;
  s.Seconds(2);
  EXPECT_FLOAT_EQ(s.Cat().CurValue, 80);
  EXPECT_FALSE(bubbleShown(s.Cat()));
  EXPECT_FALSE(s.Cat().IsDead);
}

// Unlike the steady rise, which stops in silence, an added value that meets the cap brings the
// message and the hurt: 75 + 10 = 85 is cut to 80.
TEST(CatMeter, InTheTutorialAddValuePastEightyCapsItSaysSoInRedAndHurts) {
  CatSandbox s(CatSandbox::kTutorial);
  s.Cat().CurValue = 75;
  s.Cat().AddValue(10);
  EXPECT_FLOAT_EQ(s.Cat().CurValue, 80);
  EXPECT_EQ(s.StateName(), "HurtState");
  EXPECT_EQ(s.SoundCount("猫叫_8"), 1);
  ASSERT_TRUE(bubbleShown(s.Cat()));
  auto* bubble = s.Cat().GetComponent<GameDialogueMgr>();
  EXPECT_EQ(bubble->txtDialogue->text, kTutorialLine);
  EXPECT_EQ(bubble->txtDialogue->color, (eng::Color{1, 0, 0, 1}));
}

namespace {

// One call of AddValue: the meter before, the amount, the meter after, and whether the cat is hurt
// by it.
struct AddCase {
  const char* name;
  float start, add, expected;
  bool hurt;
};

class CatAddValue : public ::testing::TestWithParam<AddCase> {};

}  // namespace

TEST_P(CatAddValue, ClampsAndHurtsOnlyOnARiseBelowTheTop) {
  const AddCase& c = GetParam();
  CatSandbox s;
  // Setting the value does not kill the cat by itself, and no frame runs before the checks. That
  // is why the cases that start at 100 can still expect a living, idle cat.
  s.Cat().CurValue = c.start;
  s.Cat().AddValue(c.add);
  EXPECT_FLOAT_EQ(s.Cat().CurValue, c.expected);
  EXPECT_EQ(s.StateName(), c.hurt ? "HurtState" : "IdleState");
  EXPECT_EQ(s.SoundCount("猫叫_8"), c.hurt ? 1 : 0);
  EXPECT_FALSE(s.Cat().IsDead);
  EXPECT_FALSE(bubbleShown(s.Cat())) << "only the tutorial speaks here";
}

// A full meter ignores both signs: 100 - 10 stays 100. The case names become part of the test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cat, CatAddValue,
                         ::testing::Values(AddCase{"LoweredToZero", 20, -50, 0, false}, AddCase{"Zero", 20, 0, 20, false},
                                           AddCase{"Rise", 20, 10, 30, true},
                                           AddCase{"FullMeterTakesNoRise", 100, 10, 100, false},
                                           AddCase{"FullMeterTakesNoDrop", 100, -10, 100, false}),
                         [](const auto& info) { return info.param.name; });

TEST(CatMeter, HurtEndsInIdleAfterAFifthOfASecond) {
  CatSandbox s;
  s.Cat().AddValue(5);
  // The two checks, at 0.1 and 0.25 seconds, enclose the hurt time of 0.2 seconds with room for
  // the frame length.
  s.Seconds(0.1f);
  EXPECT_EQ(s.StateName(), "HurtState");
  s.Seconds(0.15f);
  EXPECT_EQ(s.StateName(), "IdleState");
}

namespace {

// Kills the cat through AddValue or through the rising meter.
struct DeathCase {
  const char* name;
  bool byAddValue;
};

class CatDeath : public ::testing::TestWithParam<DeathCase> {};

}  // namespace

TEST_P(CatDeath, EntersTheDeadStateOnceAndOpensTheResultOnlyAfterTheDeathAnimation) {
  CatSandbox s;
  if (GetParam().byAddValue) {
    s.Cat().CurValue = 80;
    // 80 + 30 is cut to 100 and the cat dies within the call, with no frame needed.
    s.Cat().AddValue(30);
    EXPECT_FLOAT_EQ(s.Cat().CurValue, 100);
  } else {
    // One frame adds about 2 / 60 = 0.033, enough to pass 100; here death comes from the frame's
    // update.
    s.Cat().CurValue = 99.99f;
    s.Frames(2);
  }
  EXPECT_TRUE(s.Cat().IsDead);
  EXPECT_EQ(s.StateName(), "DeadState");
  EXPECT_EQ(s.SoundCount("猫叫_4"), 1);
  EXPECT_FALSE(panelRequested("GameOverPanel")) << "never at the moment of death";

  float value = s.Cat().CurValue;
  s.Seconds(1);  // the death animation lasts 1.2 s
  EXPECT_FALSE(panelRequested("GameOverPanel"));
  EXPECT_EQ(s.Cat().CurValue, value) << "the meter stands still";
  // Now 1.4 seconds after death, just past the 1.2 seconds of the animation whose end opens the
  // panel.
  s.Seconds(0.4f);
  EXPECT_TRUE(panelRequested("GameOverPanel"));
  EXPECT_EQ(s.SoundCount("失败"), 1);
  EXPECT_EQ(s.Log().Count("显示面板"), 1u);
  EXPECT_EQ(s.Log().Count("死亡"), 1u);
  EXPECT_EQ(s.SoundCount("猫叫_4"), 1) << "the dead state was entered once";
  EXPECT_EQ(s.StateName(), "DeadState");
}

// These run as Cat/CatDeath, so the plain CatDeath tests below form a suite of their own.
INSTANTIATE_TEST_SUITE_P(Cat, CatDeath, ::testing::Values(DeathCase{"ByAddValue", true}, DeathCase{"ByTheRisingMeter", false}),
                         [](const auto& info) { return info.param.name; });

TEST(CatDeath, ADeadCatTakesNoCommandsAndItsResultPanelStillOpens) {
  CatSandbox s;
  ASSERT_TRUE(s.Grounded());
  s.Cat().CurValue = 100;
  // The value alone does not bring death; the frame's update does, and the commands must come
  // after it.
  s.Frames(1);
  ASSERT_EQ(s.StateName(), "DeadState");
  s.Send(JumpCommand());
  s.Send(MoveCommand({1, 0}));
  s.Send(SpecialCommand());
  s.Send(FinalCommand());
  EXPECT_EQ(s.StateName(), "DeadState");
  EXPECT_EQ(s.Cat().StateMachine->MoveData.MoveInput, (eng::Vec2{0, 0}));
  EXPECT_FALSE(s.Cat().StateMachine->MoveData.IsJumpTrigger);
  EXPECT_FALSE(s.Cat().IsSp);
  // Counts cannot be negative, so a sum of zero shows that none of the four commands made its
  // sound.
  EXPECT_EQ(s.SoundCount("弹跳") + s.SoundCount("Zamfi") + s.SoundCount("提示音") + s.SoundCount("哈气"), 0);
  s.Seconds(1.5f);
  EXPECT_NEAR(s.Velocity().x, 0, 1e-4f);
  EXPECT_TRUE(panelRequested("GameOverPanel"));
}

TEST(CatDeath, ACatDyingMidStrideStopsWhereItFalls) {
  CatSandbox s;
  s.Send(MoveCommand({1, 0}));
  s.Seconds(0.5f);
  // Makes sure the cat really is at full walking speed; otherwise the stop below would prove
  // nothing.
  ASSERT_FLOAT_EQ(s.Velocity().x, 3);
  s.Cat().CurValue = 100;
  s.Frames(1);
  ASSERT_TRUE(s.Cat().IsDead);
  // Measured after the frame in which the cat died, so the last step of the walk is not taken for
  // sliding.
  float x = s.Position().x;
  s.Seconds(1);
  EXPECT_NEAR(s.Position().x, x, 0.02f);
  EXPECT_TRUE(s.Grounded());
}
