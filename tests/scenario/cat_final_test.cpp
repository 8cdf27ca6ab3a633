// The special status and the final action: its cool-down and both outcomes, drawn from a
// seeded generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cat_sandbox.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/RigidBody2D.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/time/Random.hpp"
#include "input/Commands.hpp"
#include "objects/PlayerObject.hpp"
#include "ui/GameDialogueMgr.hpp"

namespace {

// Which line is spoken is left to chance, so the tests ask only that the bubble holds one of
// these; the order here does not matter.
const std::vector<std::string> kSuccessLines = {"好像有累累舒服喵~", "感觉还可以再拉一点喵~", "难道真的不会喷发吗喵~"};
const std::vector<std::string> kFailureLines = {"都是人害的喵!", "跟你说过不要按那个键喵!", "龙象尽显喵!"};

// Runs the final action at `value` with the generator seeded so that its roll (0..100, the
// first draw) passes `wanted`; returns the roll.
int finalAction(CatSandbox& s, float value, const std::function<bool(int)>& wanted) {
  // Each try seeds the generator and draws once, with the same range as the game's roll. If no
  // seed fits, the expectation below fails, but the command is still sent with the last roll.
  int seed = 1, roll = 0;
  for (; seed < 100000; ++seed) {
    eng::Random::Seed(seed);
    roll = eng::Random::Range(0, 101);
    if (wanted(roll)) break;
  }
  EXPECT_TRUE(wanted(roll)) << "no seed found";
  s.Cat().CurValue = value;
  // The search has used up the first draw, so the generator is seeded again and the action then
  // draws the same roll. A random draw added to the game ahead of the roll would make the returned
  // value differ from the one used.
  eng::Random::Seed(seed);
  s.Send(FinalCommand());
  return roll;
}

// Only a line whose whole text equals the argument counts; a longer line that contains it does
// not.
long logLines(const CatSandbox& s, const std::string& text) {
  const auto& lines = s.Log().Lines();
  return std::count_if(lines.begin(), lines.end(), [&](const eng::LogLine& l) { return l.text == text; });
}

GameDialogueMgr& bubble(CatSandbox& s) { return *s.Cat().GetComponent<GameDialogueMgr>(); }

bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

TEST(CatSpecial, SwitchingOnAndOffAgainRestoresEverySetting) {
  CatSandbox s;
  PlayerObject& cat = s.Cat();
  eng::SceneObject* sparkles = cat.Particle_Sp.get();
  ASSERT_NE(sparkles, nullptr);
  EXPECT_FALSE(sparkles->activeSelf());

  // One command serves for both directions: the first sending switches the status on, the second
  // switches it off.
  s.Send(SpecialCommand());
  EXPECT_TRUE(cat.IsSpStatus());
  EXPECT_FLOAT_EQ(cat.PhysicData.MoveSpeedModifer, 1.3f);
  EXPECT_FLOAT_EQ(cat.PhysicData.JumpForceModifer, 1.2f);
  EXPECT_FLOAT_EQ(cat.StateMachine->MoveData.MoveSpeed, 1);
  EXPECT_FLOAT_EQ(cat.ValuePlusModifier, 2);
  EXPECT_TRUE(sparkles->activeSelf());
  // The emitter needs game time before it has particles to count, so this is checked half a second
  // after switching on.
  s.Seconds(0.5f);
  EXPECT_GT(sparkles->GetComponent<eng::ParticleEmitter>()->particleCount(), 0);

  s.Send(SpecialCommand());
  EXPECT_FALSE(cat.IsSpStatus());
  EXPECT_FLOAT_EQ(cat.PhysicData.MoveSpeedModifer, 1);
  EXPECT_FLOAT_EQ(cat.PhysicData.JumpForceModifer, 1);
  EXPECT_FLOAT_EQ(cat.StateMachine->MoveData.MoveSpeed, 0);
  EXPECT_FLOAT_EQ(cat.ValuePlusModifier, 1);
  EXPECT_FALSE(sparkles->activeSelf());
  EXPECT_EQ(s.SoundCount("Zamfi"), 1) << "only switching on plays it";
}

TEST(CatFinal, ASecondFinalActionWithinTheCoolDownDoesNothingAtAll) {
  CatSandbox s;
  // The roll needs no lower limit: starting at 50, even the largest success, 39, leaves 11, so the
  // meter is not cut off at zero.
  finalAction(s, 50, [](int r) { return r <= 39; });
  float afterFirst = s.Cat().CurValue;
  s.Seconds(0.9f);
  afterFirst += 0.9f * 2;  // the meter's own rise meanwhile
  s.Send(FinalCommand());
  EXPECT_NEAR(s.Cat().CurValue, afterFirst, 0.02f);
  // The sounds of both outcomes are added up because only the first roll is chosen; whichever way
  // a second action went, it would raise the sum.
  EXPECT_EQ(s.SoundCount("提示音") + s.SoundCount("哈气"), 1);
  EXPECT_EQ(logLines(s, "成供") + logLines(s, "失败"), 1);

  // 0.9 + 0.2 = 1.1 seconds after the first action. The refused command in between must not
  // restart the cool-down, or this one would come only 0.2 seconds into it.
  s.Seconds(0.2f);  // past the second
  s.Send(FinalCommand());
  EXPECT_EQ(s.SoundCount("提示音") + s.SoundCount("哈气"), 2);
}

TEST(CatFinal, SuccessLowersTheMeterWithoutHurtSpeaksInGreyAndThrowsAPersimmon) {
  CatSandbox s;
  eng::Vec2 cat = s.Position();
  // With 5 in the meter the smallest roll allowed, 10, would give -5, so the result must stop at
  // 0. No frame runs before the check, so the steady rise adds nothing.
  finalAction(s, 5, [](int r) { return r >= 10 && r <= 39; });  // lowered by more than it holds
  EXPECT_FLOAT_EQ(s.Cat().CurValue, 0);
  EXPECT_EQ(s.StateName(), "IdleState");
  EXPECT_EQ(logLines(s, "成供"), 1);
  EXPECT_EQ(s.SoundCount("提示音"), 1);
  EXPECT_EQ(s.SoundCount("猫叫_8"), 0);
  EXPECT_TRUE(contains(kSuccessLines, bubble(s).txtDialogue->text)) << bubble(s).txtDialogue->text;
  const float grey = 228 / 255.0f;
  EXPECT_EQ(bubble(s).txtDialogue->color, (eng::Color{grey, grey, grey, 1}));

  eng::SceneObject* persimmon = eng::World::Get().Find("PersimmonObj(Clone)");
  ASSERT_NE(persimmon, nullptr);
  // Read before the next frame, while the persimmon is still where it was created, one unit above
  // the cat's position.
  eng::Vec2 start = persimmon->transform().position().xy();
  EXPECT_NEAR(start.x, cat.x, 1e-4f);
  EXPECT_NEAR(start.y, cat.y + 1, 1e-4f);
  EXPECT_GE(persimmon->GetComponent<eng::SpriteRenderer>()->drawSize().x, 0.5f) << "big enough to see on a phone";
  // A few frames let the physics turn the push into speed. At 45 degrees the upward part of 5.7 is
  // about 4, so the limit of 3 leaves room for gravity.
  s.Frames(3);
  eng::Vec2 v = persimmon->GetComponent<eng::RigidBody2D>()->velocity();
  EXPECT_GT(v.y, 3) << "tossed upwards";
  // A push of 200 for one step on 0.7 mass: 5.7 units/s, at most 45 degrees to the side.
  EXPECT_LE(std::fabs(v.x), 5.72f * std::sqrt(0.5f) + 0.01f);
  s.Seconds(3.2f);
  EXPECT_EQ(eng::World::Get().Find("PersimmonObj(Clone)"), nullptr) << "gone after a few seconds";
  EXPECT_NEAR(s.Position().x, cat.x, 0.01f) << "the thrown persimmon never knocks the cat";
}

TEST(CatFinal, FailureRaisesTheMeterByTheRollHurtsAndSpeaksInRed) {
  CatSandbox s;
  // From 5, rolls of 40 to 90 end between 45 and 95: always a failure, never a full meter, so the
  // cat is hurt and does not die.
  int roll = finalAction(s, 5, [](int r) { return r >= 40 && r <= 90; });
  EXPECT_FLOAT_EQ(s.Cat().CurValue, 5.0f + roll);
  EXPECT_EQ(s.StateName(), "HurtState");
  EXPECT_EQ(logLines(s, "失败"), 1);
  EXPECT_EQ(s.SoundCount("哈气"), 1);
  EXPECT_EQ(s.SoundCount("猫叫_8"), 1);
  EXPECT_TRUE(contains(kFailureLines, bubble(s).txtDialogue->text)) << bubble(s).txtDialogue->text;
  EXPECT_EQ(bubble(s).txtDialogue->color, (eng::Color{1, 0, 0, 1}));
  EXPECT_EQ(eng::World::Get().Find("PersimmonObj(Clone)"), nullptr);
}

TEST(CatFinal, ARollOf39IsTheLastThatSucceedsAnd40TheFirstThatFails) {
  struct Case {
    int roll;
    const char* line;
    float value;  // from 50
    const char* state;
  };
  // Starting at 50 keeps both results clear of the limits: 50 - 39 = 11 and 50 + 40 = 90. The
  // smallest step in the roll thus turns a drop into a rise.
  for (const Case& c : {Case{39, "成供", 11, "IdleState"}, Case{40, "失败", 90, "HurtState"}}) {
    SCOPED_TRACE(c.roll);
    // Each case gets its own sandbox, so the cool-down, meter and log of the first cannot reach
    // the second.
    CatSandbox s;
    finalAction(s, 50, [&](int r) { return r == c.roll; });
    EXPECT_EQ(logLines(s, c.line), 1);
    EXPECT_FLOAT_EQ(s.Cat().CurValue, c.value);
    EXPECT_EQ(s.StateName(), c.state);
  }
}

TEST(CatFinal, AFailureThatFillsTheMeterKillsTheCat) {
  CatSandbox s;
  // 40 + 60 is exactly 100, the smallest roll that kills; larger ones are cut to 100, so the
  // expected value holds for every roll accepted.
  finalAction(s, 40, [](int r) { return r >= 60; });
  EXPECT_FLOAT_EQ(s.Cat().CurValue, 100);
  EXPECT_TRUE(s.Cat().IsDead);
  EXPECT_EQ(s.StateName(), "DeadState");
}

TEST(CatFinal, InTheTutorialTheCapMessageReplacesTheFailureLine) {
  CatSandbox s(CatSandbox::kTutorial);
  // 50 + 60 would be 110, but the tutorial holds the meter at 80. That is short of 100, so the cat
  // is hurt and lives.
  finalAction(s, 50, [](int r) { return r >= 60; });
  EXPECT_FLOAT_EQ(s.Cat().CurValue, 80);
  EXPECT_FALSE(s.Cat().IsDead);
  EXPECT_EQ(s.StateName(), "HurtState");
  EXPECT_EQ(bubble(s).txtDialogue->text, "就知道人不老实..还好我早有防备为了防止人按这个键喵特意把教程关的柿意值做了一定限制");
}
