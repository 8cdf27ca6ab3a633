// Hints and roadside toilets: the hint speaks through the cat's bubble in light grey with a
// meow, again on every new contact; a toilet only writes its line.
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/ui/TextLabel.hpp"
#include "input/Commands.hpp"
#include "input/InputMediator.hpp"
#include "items_fixture.hpp"
#include "objects/items/TipObject.hpp"
#include "objects/items/ToiletObject.hpp"
#include "ui/GameDialogueMgr.hpp"

using items_test::ItemWorld;

namespace {

// One command is enough for a whole walk: the tests send it once and then step frames while the
// cat keeps moving, until another command changes the direction.
void walk(float dir) {
  MoveCommand command({dir, 0});
  InputMediator::Instance()->DispatchCommand(command);
}

struct Bubble {
  eng::Animator* animator = nullptr;
  eng::TextLabel* label = nullptr;
};

// The cat's speech bubble: a child with an animator that knows "Enter", and a text label.
Bubble addBubble(PlayerObject* cat) {
  // Parenting to the cat's transform makes the bubble travel with the cat.
  eng::SceneObject* obj = eng::World::Get().CreateObject("Bubble", &cat->transform());
  Bubble b;
  b.animator = obj->AddComponent<eng::Animator>();
  std::string error;
  b.animator->SetController(eng::AnimatorController::Parse(
      nlohmann::json::parse(R"({"clips":{"enter":{"length":0.2}},"states":{"Enter":{"clip":"enter"}}})"), "bubble", error));
  b.label = static_cast<eng::TextLabel*>(obj->AddComponent("ScreenText"));
  // The bubble starts hidden, so finding it active later proves that the hint opened it.
  obj->SetActive(false);
  // The dialogue component sits on the cat, not on the bubble, and its two references are wired by
  // hand because no scene file does it here.
  auto* dialogue = cat->object().AddComponent<GameDialogueMgr>();
  dialogue->animator = eng::Ref<eng::Animator>(b.animator);
  dialogue->txtDialogue = eng::Ref<eng::TextLabel>(b.label);
  return b;
}

}  // namespace

TEST(Hint, ShowsItsTextInLightGreyAndASecondContactRestartsTheBubble) {
  ItemWorld world;
  // The area covers x 2.5 to 3.5 and y 0 to 2, so the cat starting at x 0 is outside and has to
  // walk in.
  auto* tip = ItemWorld::Item<TipObject>({3, 1}, {1, 2}, true);
  tip->content = "按右键向前走";
  PlayerObject* cat = MakeCodeCat({0, 0});
  Bubble bubble = addBubble(cat);
  world.Frames(2);
  walk(1);
  ASSERT_TRUE(world.RunUntil([] { return ItemWorld::SoundCount("猫叫_2") == 1; }, 120));
  EXPECT_TRUE(bubble.animator->object().activeSelf());
  EXPECT_EQ(bubble.label->text, "按右键向前走");
  // 228 / 255 is about 0.894 on each colour channel, with full alpha.
  const float grey = 228 / 255.0f;
  EXPECT_EQ(bubble.label->color, (eng::Color{grey, grey, grey, 1}));
  // Checked in the frame in which the meow is first seen: the whole text is already set, but none
  // of its six characters is shown yet.
  EXPECT_EQ(bubble.label->maxVisibleCharacters, 0);
  EXPECT_TRUE(world.RunUntil([&] { return bubble.label->maxVisibleCharacters >= 3; }, 120)) << "revealed one by one";

  // On through the area and out on the far side, then back in.
  ASSERT_TRUE(world.RunUntil([&] { return cat->transform().position().x > 4.5f; }, 120));
  EXPECT_EQ(ItemWorld::SoundCount("猫叫_2"), 1u) << "staying inside and leaving say nothing";
  // The cat is now a full unit beyond the area's right edge at 3.5, so turning back makes a
  // second, separate contact.
  walk(-1);
  ASSERT_TRUE(world.RunUntil([] { return ItemWorld::SoundCount("猫叫_2") == 2; }, 120));
  EXPECT_EQ(bubble.label->text, "按右键向前走");
  // At least three characters had been visible before, so a count of 0 can only come from a
  // restart.
  EXPECT_EQ(bubble.label->maxVisibleCharacters, 0) << "the reveal starts over";
  EXPECT_FLOAT_EQ(cat->CurValue, 0);
}

TEST(Hint, ACatWithoutABubbleStillMeowsAndAnObjectWithoutBaseObjectGetsNothing) {
  ItemWorld world;
  auto* tip = ItemWorld::Item<TipObject>({0, 1}, {3, 2}, true);
  tip->content = "跳";
  eng::SceneObject* ball = ItemWorld::Solid("Ball", {5, 3}, {0.5f, 0.5f}, "Default");
  ball->setTag("Player");
  ball->AddComponent<eng::RigidBody2D>();
  // Null stands for a tagged object without a BaseObject. The call must return quietly and without
  // a meow, as the count of 0 below confirms.
  tip->ExcuteEffect(nullptr);
  EXPECT_EQ(ItemWorld::SoundCount("猫叫_2"), 0u);
  // Dropped from y 3, above the area's top at y 2, the cat makes contact by falling. It has no
  // dialogue component, so the meow must not depend on one.
  MakeCodeCat({0, 3});
  EXPECT_TRUE(world.RunUntil([] { return ItemWorld::SoundCount("猫叫_2") == 1; }, 120));
}

TEST(Toilet, WritesItsLineAndLeavesTheMeterAsItIs) {
  ItemWorld world;
  auto* toilet = ItemWorld::Item<ToiletObject>({3, 1}, {1, 2}, true);
  PlayerObject* cat = MakeCodeCat({0, 0});
  world.Frames(2);
  // Set after the two frames because the cat's start-up runs Init again, which could replace an
  // earlier value. 30 is neither empty nor full, so a change either way would show.
  cat->CurValue = 30;
  eng::log::Capture log;
  toilet->ExcuteEffect(nullptr);
  // This has to come before the walk, since the same capture is later expected to hold the line.
  EXPECT_FALSE(log.Contains("的拾遗值归零")) << "a tagged object without a BaseObject";
  walk(1);
  ASSERT_TRUE(world.RunUntil([&] { return log.Contains("Cat的拾遗值归零"); }, 120));
  // The logged line speaks of the meter going back to zero, yet the value must still be 30 after a
  // few more frames.
  world.Frames(5);
  EXPECT_FLOAT_EQ(cat->CurValue, 30);
}
