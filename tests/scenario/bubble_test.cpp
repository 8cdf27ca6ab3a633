// The speech bubble template on the cat: entry animation, the reveal one character per step
// in game time, hiding after the last one; and the tap on the cat that plays an animation,
// says a line and meows with the same number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/WorldText.hpp"
#include "hud_stage.hpp"

using hud_stage::Stage;

namespace {

// The Bubble tests start a stage, call Init on the cat's bubble and step frames, reading the
// label's visible character count and the bubble's active flag to time the reveal and the hiding.
// The CatTap tests hand the stage a script of touches instead, run to the touched frame and read
// the animation state, the played sounds, the log and the label. The helpers look up the cat in
// the global world by name, so they work only after the stage has started. Time is counted in
// frames of 1/60 s.
const eng::Color kGrey{228 / 255.0f, 228 / 255.0f, 228 / 255.0f, 1};
constexpr float kDt = 1.0f / 60;

// The cat's bubble and its text, found below the cat whether shown or not.
eng::SceneObject* BubbleObject() {
  // The cat itself must exist, as its lookup is not checked; null is returned only when the cat
  // has no child named Bubble.
  eng::Transform* t = eng::World::Get().Find("Cat(Clone)")->transform().Find("Bubble");
  return t ? &t->object() : nullptr;
}
eng::WorldText* Label() { return BubbleObject()->transform().Find("txtDialogue")->object().GetComponent<eng::WorldText>(); }
// Reads the bubble's own active flag, not whether its parents are active.
bool Shown() { return BubbleObject()->activeSelf(); }

// Builds one line of the input script, for example
// {"at":12,"touch":[200.000000,300.000000],"phase":"down"}. The line break at the end lets several
// calls be joined with + into a whole script.
std::string Touch(long at, eng::Vec2 p, const char* phase) {
  return "{\"at\":" + std::to_string(at) + ",\"touch\":[" + std::to_string(p.x) + "," + std::to_string(p.y) + "],\"phase\":\"" +
         phase + "\"}\n";
}

// Matching by prefix lets the same helper count the meows of any number with "猫叫_" and those of
// one number with "猫叫_2".
int Count(const nlohmann::ordered_json& list, const std::string& prefix) {
  int n = 0;
  for (auto& e : list) n += e.get<std::string>().starts_with(prefix);
  return n;
}

}  // namespace

TEST(Bubble, TheTemplateIsAHiddenBubbleWithAnEntryAnimationASpriteAndAWorldText) {
  Stage stage;
  stage.Start();
  auto tpl = eng::Assets::Load<eng::Template>("Objects/Bubble");
  ASSERT_TRUE(tpl);
  eng::SceneObject* copy = eng::Instantiate(*tpl);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->activeSelf()) << "hidden until the cat speaks";
  copy->SetActive(true);
  auto* anim = copy->GetComponent<eng::Animator>();
  ASSERT_NE(anim, nullptr);
  ASSERT_NE(anim->controller(), nullptr);
  // FindState gives an index, so 0 is a valid hit.
  EXPECT_GE(anim->controller()->FindState("Enter"), 0);
  EXPECT_EQ(copy->GetComponent<eng::SpriteRenderer>()->sprite, "Art/UI/bubble");
  eng::Transform* text = copy->transform().Find("txtDialogue");
  ASSERT_NE(text, nullptr);
  ASSERT_NE(text->object().GetComponent<eng::WorldText>(), nullptr);
  EXPECT_EQ(text->object().GetComponent<eng::WorldText>()->maxVisibleCharacters, 0);

  EXPECT_FALSE(Shown()) << "the cat's bubble starts hidden";
  // Pointers are compared, so this proves that the cat's reference leads to the label under its
  // own bubble and not to that of the copy made above.
  EXPECT_EQ(stage.Bubble()->txtDialogue.get(), Label()) << "the cat's references reach the bubble's parts";
}

TEST(Bubble, TenCharactersAtFifteenHundredthsShowInAboutASecondAndAHalfThenHide) {
  Stage stage;
  stage.Start();
  stage.Bubble()->Init("一二三四五六七八九十", kGrey, 0.15f);
  // The frame of Init is the zero point for the times measured below.
  const long start = stage.app.App().frame();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Label()->text, "一二三四五六七八九十");
  EXPECT_EQ(Label()->color, kGrey);
  EXPECT_EQ(Label()->maxVisibleCharacters, 0);
  eng::Animator* anim = BubbleObject()->GetComponent<eng::Animator>();
  EXPECT_TRUE(anim->IsInState("Enter"));
  stage.app.Frames(1);
  EXPECT_LT(BubbleObject()->transform().localScale().x, 1) << "it pops in";
  std::vector<long> revealed;  // frame of each new character
  int shown = 0;
  // The frame limit keeps a stalled reveal from looping forever. Ten characters need about 90 to
  // 100 frames, so 200 leaves ample room.
  while (shown < 10 && stage.app.App().frame() < start + 200) {
    stage.app.Frames(1);
    int now = Label()->maxVisibleCharacters;
    ASSERT_LE(now - shown, 1) << "one character per step";
    if (now > shown) revealed.push_back(stage.app.App().frame());
    shown = now;
  }
  // Must hold before revealed.back() is used below.
  ASSERT_EQ(revealed.size(), 10u);
  EXPECT_FLOAT_EQ(BubbleObject()->transform().localScale().x, 1);
  // Ten steps of 0.15 s are 90 frames, or 1.5 s. If each step waits one frame more, that makes 100
  // frames, the upper bound allowed below.
  float fullAfter = (revealed.back() - start) * kDt;
  EXPECT_GE(fullAfter, 1.5f);
  EXPECT_LE(fullAfter, 1.5f + 10 * kDt) << "about 1.5 s: each character waits for the first frame past 0.15 s";
  // afterFinishHideTime is 1 s on the stage's cat.
  stage.RunTo(revealed.back() + 60);
  // 60 frames are exactly the hide time of 1 s and the bubble is still there; it goes on the next
  // frame, the first one past that time.
  EXPECT_TRUE(Shown());
  stage.RunTo(revealed.back() + 61);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Label()->maxVisibleCharacters, 10);
}

TEST(Bubble, ASecondInitRestartsFromTheFirstCharacterOfTheNewText) {
  Stage stage;
  stage.Start();
  stage.Bubble()->Init("一二三四五六七八九十", kGrey, 0.15f);
  // At 9 or 10 frames a character, 50 frames show about five of the ten, so the second Init
  // interrupts a reveal that is still running.
  stage.app.Frames(50);
  ASSERT_GE(Label()->maxVisibleCharacters, 4);
  stage.Bubble()->Init("喵", {1, 0, 0, 1}, 0.1f);
  EXPECT_EQ(Label()->text, "喵");
  EXPECT_EQ(Label()->maxVisibleCharacters, 0);
  EXPECT_EQ(Label()->color, (eng::Color{1, 0, 0, 1}));
  EXPECT_TRUE(BubbleObject()->GetComponent<eng::Animator>()->IsInState("Enter"));
  // 0.1 s is 6 frames, and the character appears at the latest on the 7th, so 8 are enough.
  stage.app.Frames(8);
  EXPECT_EQ(Label()->maxVisibleCharacters, 1);
  // This makes 68 frames since Init: a character shown on frame 7 and the 61 frames until hiding
  // fit exactly.
  stage.app.Frames(60);
  EXPECT_FALSE(Shown()) << "1 s after its only character";
}

TEST(Bubble, AnEmptyTextShowsTheBubbleAndHidesItAfterTheHideTime) {
  Stage stage;
  stage.Start();
  stage.Bubble()->Init("", kGrey, 0.15f);
  EXPECT_TRUE(Shown());
  // With no character to reveal, the hide time of 1 s runs from Init itself: still shown after 60
  // frames, gone after 61.
  stage.app.Frames(60);
  EXPECT_TRUE(Shown());
  stage.app.Frames(1);
  EXPECT_FALSE(Shown());
}

TEST(Bubble, FrozenGameTimeHoldsTheRevealAndTheHiding) {
  Stage stage;
  stage.Start();
  stage.Bubble()->Init("一二", kGrey, 0.15f);
  // 0.2 s lies after the first character at 0.15 s and before the second at 0.3 s.
  stage.app.Frames(12);
  ASSERT_EQ(Label()->maxVisibleCharacters, 1);
  eng::Time::setTimeScale(0);
  // 300 frames would be 5 s of running game time, enough to reveal the second character and hide
  // the bubble.
  stage.app.Frames(300);
  EXPECT_EQ(Label()->maxVisibleCharacters, 1);
  EXPECT_TRUE(Shown());
  eng::Time::setTimeScale(1);
  // The 12 frames from before the freeze still count: with these 10 it makes 22 frames of game
  // time, past the second character at about frame 20. Had the wait started afresh, the same 10
  // frames would say nothing about the time kept.
  stage.app.Frames(10);
  EXPECT_EQ(Label()->maxVisibleCharacters, 2);
}

TEST(CatTap, ATouchOnTheCatPlaysOneAnimationSaysOneLineAndMeowsWithTheSameNumber) {
  // The finger goes down ten frames after the stage is ready and is lifted only 60 frames later,
  // so that the check at down + 40 sees it still held.
  const long down = hud_stage::kReadyFrame + 10;
  Stage stage(Touch(down, hud_stage::kCatMiddlePixel, "down") + Touch(down + 60, hud_stage::kCatMiddlePixel, "up"));
  stage.Start();
  auto* check = stage.cat->GetComponent<PlayerUICheck>();
  ASSERT_NE(check->uiCamera(), nullptr);
  EXPECT_EQ(&check->uiCamera()->object(), eng::World::Get().Find("UICamera(Clone)"));
  // The script needs its pixel before the stage and its camera exist, so it uses a constant. Here
  // that constant is checked against the camera's own projection of the cat's middle, and a
  // changed view fails at this point instead of as a tap that misses.
  eng::Vec2 middle = eng::Camera::Main()->WorldToScreen({0, 0.62f});
  ASSERT_NEAR(middle.x, hud_stage::kCatMiddlePixel.x, 0.1f);
  ASSERT_NEAR(middle.y, hud_stage::kCatMiddlePixel.y, 0.1f) << "the script touches the cat";
  stage.RunTo(down);
  const std::string state = stage.cat->GetComponent<eng::Animator>()->currentStateName();
  // Which of the three animations plays is left open. This also guards substr(4) below, which
  // needs a name of at least four characters.
  ASSERT_TRUE(state == "Anim1" || state == "Anim2" || state == "Anim3") << state;
  auto sounds = stage.app.App().StateDump()["soundsPlayed"];
  EXPECT_EQ(Count(sounds, "猫叫_"), 1);
  // The number is cut from the state name: "Anim2".substr(4) is "2", so the sound must start with
  // "猫叫_2".
  EXPECT_EQ(Count(sounds, "猫叫_" + state.substr(4)), 1) << "the meow matches the animation";
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Label()->text, "喵喵喵喵喵喵喵喵喵喵");
  EXPECT_EQ(Label()->color, kGrey);
  EXPECT_EQ(stage.app.Log().Count("触发逻辑"), 1u);
  stage.RunTo(down + 40);
  EXPECT_EQ(Count(stage.app.App().StateDump()["soundsPlayed"], "猫叫_"), 1) << "a finger kept down acts once";
  EXPECT_EQ(stage.app.Log().Count("触发逻辑"), 1u);
}

TEST(CatTap, TouchesBesideTheCatOrOnTheHudDoNothing) {
  const long at = hud_stage::kReadyFrame + 10;
  // Worked out in window pixels from the bottom right corner: x is 1280 - 184 * 2/3, about 1157.3,
  // and y is 720 - 176 * 2/3, about 602.7.
  eng::Vec2 jump{1280 - (56 + 128) * 2.0f / 3, 720 - (48 + 128) * 2.0f / 3};  // the jump button's centre
  Stage stage(Touch(at, {200, 300}, "down") + Touch(at + 1, {200, 300}, "up") + Touch(at + 5, jump, "down") +
              Touch(at + 6, jump, "up"));
  stage.Start();
  // Put the cat under the jump button: the touch belongs to the button all the same.
  stage.cat->GetComponent<eng::RigidBody2D>()->setBodyType(eng::BodyType::Static);
  // The body was made static first so that physics does not carry the cat away from here. Its
  // origin goes 0.6 units below the button's point in the world, which brings its middle, about
  // 0.62 above the origin, under the finger.
  stage.cat->transform().setPosition(
      {eng::Camera::Main()->ScreenToWorld(jump).x, -0.6f + eng::Camera::Main()->ScreenToWorld(jump).y});
  // Runs past the last scripted touch at at + 6, so both taps have had their chance to act.
  stage.RunTo(at + 10);
  EXPECT_EQ(Count(stage.app.App().StateDump()["soundsPlayed"], "猫叫_"), 0);
  EXPECT_FALSE(stage.app.Log().Contains("触发逻辑"));
  EXPECT_FALSE(Shown());
}

TEST(CatTap, WithNoLinesTheCatStillActsAndMeowsButSaysNothing) {
  const long at = hud_stage::kReadyFrame + 10;
  Stage stage(Touch(at, hud_stage::kCatMiddlePixel, "down") + Touch(at + 1, hud_stage::kCatMiddlePixel, "up"));
  stage.Start();
  // Cleared after the start, when the cat exists, and before the touch, which comes ten frames
  // after the stage is ready.
  stage.cat->GetComponent<PlayerUICheck>()->dialogueText.clear();
  stage.RunTo(at + 2);
  EXPECT_TRUE(stage.cat->GetComponent<eng::Animator>()->currentStateName().starts_with("Anim"));
  EXPECT_EQ(Count(stage.app.App().StateDump()["soundsPlayed"], "猫叫_"), 1);
  EXPECT_FALSE(Shown()) << "no line, no bubble";
}

TEST(CatTap, TheGamesCatTemplateAnswersATapWithItsOwnAnimationLineAndMeow) {
  const long at = hud_stage::kReadyFrame + 10;
  // The template cat has its own pixel for the middle, separate from that of the stage's plain
  // cat.
  Stage stage(Touch(at, hud_stage::kTemplateCatMiddlePixel, "down") + Touch(at + 1, hud_stage::kTemplateCatMiddlePixel, "up"),
              hud_stage::CatKind::Template);
  stage.Start();
  auto* check = stage.cat->GetComponent<PlayerUICheck>();
  ASSERT_NE(check, nullptr) << "the cat template carries the tap check";
  ASSERT_FALSE(check->dialogueText.empty());
  stage.RunTo(at);
  // In this template the animator sits on the child Body, whereas the plain cat of the tests above
  // has it on its root object.
  const std::string state = eng::World::Get().Find("Cat(Clone)/Body")->GetComponent<eng::Animator>()->currentStateName();
  ASSERT_TRUE(state == "Anim1" || state == "Anim2" || state == "Anim3") << state;
  EXPECT_EQ(Count(stage.app.App().StateDump()["soundsPlayed"], "猫叫_" + state.substr(4)), 1);
  EXPECT_TRUE(Shown());
  // The spoken line is not fixed, so any of the template's own lines is accepted.
  EXPECT_NE(std::find(check->dialogueText.begin(), check->dialogueText.end(), Label()->text), check->dialogueText.end());
}
