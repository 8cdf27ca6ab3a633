// The walking controls on the HUD, driven by scripted input through the event system, steer
// the cat: a hold walks it, a release or a slide off stops it, and a held control wins back
// the input after the other one's release.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/assets/Assets.hpp"
#include "engine/core/Template.hpp"
#include "engine/ui/UiComponent.hpp"
#include "hud_stage.hpp"
#include "others/LongPressButton.hpp"

using eng::Vec2;
using hud_stage::Stage;

namespace {

// The centre of "btnRight" on the 1280 x 720 headless screen (the canvas is scaled by 2/3).
constexpr Vec2 kRightCentre{300.67f, 611.33f};

// Builds one script event: a single JSON object ended by a newline, so several events are joined
// by adding the strings. `rest` has to be finished JSON members, since nothing is quoted or
// escaped here.
std::string Line(long at, const std::string& rest) { return "{\"at\":" + std::to_string(at) + "," + rest + "}\n"; }
// Touch(60, {640, 300}, "move") gives {"at":60,"touch":[640.000000,300.000000],"phase":"move"}.
std::string Touch(long at, Vec2 p, const char* phase) {
  return Line(at, "\"touch\":[" + std::to_string(p.x) + "," + std::to_string(p.y) + "],\"phase\":\"" + phase + "\"");
}

// Searches the world by name on every call and gives null when the object or its LongPressButton
// is absent.
LongPressButton* Control(const char* name) {
  eng::SceneObject* obj = eng::World::Get().Find(name);
  return obj ? obj->GetComponent<LongPressButton>() : nullptr;
}

}  // namespace

// The hold lasts from frame 30 to frame 150, which is 120 frames or 2 s.
TEST(Controls, HoldingTheRightControlForTwoSecondsWalksTheCatAboutSixUnits) {
  Stage stage(Line(30, "\"press\":\"btnRight\"") + Line(150, "\"release\":\"btnRight\""));
  stage.Start();
  stage.RunTo(30);
  EXPECT_EQ(stage.MoveInput(), (Vec2{1, 0})) << "the scripted press went through the control to the cat";
  EXPECT_TRUE(Control("btnRight")->IsPressed());
  // Measured once the press has taken effect. The tolerance of 0.1 below is two frames of walking
  // at 3 / 60 = 0.05 units each.
  float startX = stage.CatPosition().x;
  stage.RunTo(149);
  EXPECT_EQ(stage.MoveInput(), (Vec2{1, 0}));
  stage.RunTo(150);
  EXPECT_EQ(stage.MoveInput(), (Vec2{0, 0}));
  EXPECT_FALSE(Control("btnRight")->IsPressed());
  EXPECT_NEAR(stage.CatPosition().x - startX, 6.0f, 0.1f) << "3 units a second for 2 s";
  float stopX = stage.CatPosition().x;
  stage.RunTo(170);
  EXPECT_NEAR(stage.CatPosition().x, stopX, 0.01f) << "released: the cat stands";
}

// Both touches carry frame 30, so the press and the release are handled within one frame.
TEST(Controls, ATapThatBeginsAndEndsBeforeTheCatsUpdateLeavesItStill) {
  Stage stage(Touch(30, kRightCentre, "down") + Touch(30, kRightCentre, "up"));
  stage.Start();
  eng::SceneObject* right = eng::World::Get().Find("btnRight");
  ASSERT_NE(right, nullptr);
  eng::Rect r = right->GetComponent<eng::UiComponent>()->screenRect();
  // Without this check a changed layout would let the tap miss the control, and the cat would
  // stand still for the wrong reason.
  ASSERT_TRUE(r.Contains(kRightCentre)) << "the script touches the right control";
  float x = stage.CatPosition().x;
  stage.RunTo(40);
  EXPECT_EQ(stage.MoveInput(), (Vec2{0, 0}));
  EXPECT_NEAR(stage.CatPosition().x, x, 0.01f);
}

// The finger lifts only at frame 90, so the stop seen at frame 60 comes from the slide. Running on
// to 100 covers the lift as well.
TEST(Controls, SlidingTheFingerOffAHeldControlStopsTheCat) {
  Stage stage(Touch(30, kRightCentre, "down") + Touch(60, {640, 300}, "move") + Touch(90, {640, 300}, "up"));
  stage.Start();
  stage.RunTo(59);
  EXPECT_EQ(stage.MoveInput(), (Vec2{1, 0}));
  stage.RunTo(60);
  EXPECT_EQ(stage.MoveInput(), (Vec2{0, 0}));
  EXPECT_FALSE(Control("btnRight")->IsPressed());
  float x = stage.CatPosition().x;
  stage.RunTo(100);
  EXPECT_EQ(stage.MoveInput(), (Vec2{0, 0})) << "no hold event after the slide";
  EXPECT_NEAR(stage.CatPosition().x, x, 0.01f);
}

TEST(Controls, AHeldRightControlWinsTheInputBackWithinATenthOfASecondAfterALeftTap) {
  Stage stage(Line(30, "\"press\":\"btnRight\"") + Line(40, "\"tap\":\"btnLeft\"") + Line(90, "\"release\":\"btnRight\""));
  stage.Start();
  std::vector<Vec2> input;  // after each frame from 30 on
  // Stepped one frame at a time because MoveInput shows only the present value, and the test needs
  // the whole course of it.
  for (long f = 30; f <= 60; ++f) {
    stage.RunTo(f);
    input.push_back(stage.MoveInput());
  }
  // Turns a frame number into an index: frame 40 is input[10]. Only frames 30 to 60 are recorded.
  auto at = [&](long f) { return input[f - 30]; };
  EXPECT_EQ(at(40), (Vec2{-1, 0})) << "the left press";
  EXPECT_EQ(at(41), (Vec2{0, 0})) << "the left release";
  // Stays -1 if the right control never wins the input back. The assertion after the loop then
  // ends the test before -1 could be used as a frame.
  long back = -1;
  for (long f = 41; f <= 60 && back < 0; ++f)
    if (at(f) == Vec2{1, 0}) back = f;
  ASSERT_GT(back, 41);
  // Six frames at 60 per second are 0.1 s, so frame 47 is the latest allowed.
  EXPECT_LE(back, 41 + 6) << "the right control's next hold event, at most 0.1 s later";
  // Frame 60 is well before the release at 90, so the input must hold without a gap.
  for (long f = back; f <= 60; ++f) EXPECT_EQ(at(f), (Vec2{1, 0})) << "frame " << f;
}

TEST(Controls, TheCatTemplateWalksSixUnitsInTwoSecondsOfHolding) {
  if (!std::filesystem::exists(std::filesystem::path(URGECAT_SOURCE_ASSETS) / "resources/Objects/Cat.json"))
    GTEST_SKIP() << "the cat template Objects/Cat is not in this tree yet";
  HeadlessApp app;
  app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
  // The script and its path have to be in place before Start.
  app.Stored("script.jsonl", Line(40, "\"press\":\"btnRight\"") + Line(160, "\"release\":\"btnRight\""));
  app.Config().script = (app.DataFolder() / "script.jsonl").string();
  app.Start();
  app.Frames(2);
  UIMgr::Instance()->HidePanel<MenuPanel>();
  hud_stage::BuildGround();
  auto tpl = eng::Assets::Load<eng::Template>("Objects/Cat");
  ASSERT_TRUE(tpl);
  eng::SceneObject* cat = eng::Instantiate(*tpl);
  ASSERT_NE(cat, nullptr);
  cat->transform().setPosition({0, 0.02f, 0});
  UIMgr::Instance()->ShowPanel<GamePanel>(E_UILayer::Middle);
  // With the 2 frames above this makes 40, the frame of the press. The 120 frames that follow end
  // at 160, the frame of the release.
  app.Frames(38);  // to frame 40, when the cat has settled on the ground
  float x = cat->transform().position().x;
  app.Frames(120);
  EXPECT_NEAR(cat->transform().position().x - x, 6.0f, 0.3f);
}
