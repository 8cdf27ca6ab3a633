// The in-level HUD: its controls laid out for two thumbs on phones of two shapes, the bar and
// pictures following the urge value, and its buttons' actions through scripted taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiComponent.hpp"
#include "engine/ui/UiRect.hpp"
#include "framework/music/MusicMgr.hpp"
#include "hud_stage.hpp"
#include "manager/GameDataMgr.hpp"
#include "others/LeftButton.hpp"
#include "others/LongPressButton.hpp"
#include "others/RightButton.hpp"
#include "ui/GamePausePanel.hpp"

using hud_stage::Stage;

namespace {

// Builds one script record that ends in a newline, so calls can be joined with + into a longer
// script. The control's name goes in unescaped and so must hold no quotes or backslashes.
std::string Tap(long at, const char* control) { return "{\"at\":" + std::to_string(at) + ",\"tap\":\"" + control + "\"}\n"; }

// A missing object fails the test but does not end it, since gtest's ASSERT macros cannot return
// from a function with a result. The caller then gets null and must check before using it wherever
// the object may be absent.
eng::SceneObject* Named(const char* name) {
  eng::SceneObject* obj = eng::World::Get().Find(name);
  EXPECT_NE(obj, nullptr) << name;
  return obj;
}

// For a missing object the failure is already recorded by Named, and the empty rectangle only lets
// the remaining checks run. An object that is found must carry a UiComponent.
eng::Rect ScreenRect(const char* name) {
  eng::SceneObject* obj = Named(name);
  return obj ? obj->GetComponent<eng::UiComponent>()->screenRect() : eng::Rect{};
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: with x spans
// 0 to 10 and 10 to 20, the test 10 < 10 is false.
bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Each comparison adds 0 or 1, so repeated entries are counted one by one and entries that are not
// strings add nothing.
int Count(const nlohmann::ordered_json& list, const std::string& item) {
  int n = 0;
  for (auto& e : list) n += e == item;
  return n;
}

}  // namespace

TEST(Hud, TheControlsSitInTheCornersForTwoThumbsOnWideAndNarrowPhones) {
  struct Screen {
    int w, h;
  };
  // Each shape gets its own Stage, because the window size has to be in the config before Start
  // runs the app.
  for (Screen screen : {Screen{1280, 720}, Screen{2340, 1080}}) {
    SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
    Stage stage;
    stage.app.Config().windowWidth = screen.w;
    stage.app.Config().windowHeight = screen.h;
    stage.Start();
    const float W = static_cast<float>(screen.w), H = static_cast<float>(screen.h);
    struct Place {
      const char* name;
      bool left, top;
    };
    // The order matters: the seven buttons come first, because the overlap check below takes
    // indices 0 to 6 as the buttons. Rectangles are collected in the same order, so an index means
    // the same control in both lists. Add a new button before imgHead and raise the 7.
    const std::vector<Place> places = {{"btnLeft", true, false},    {"btnRight", true, false}, {"btnJump", false, false},
                                       {"btnSp", false, false},     {"btnFinal", false, true}, {"btnTemp", false, true},
                                       {"btnReStart", false, true}, {"imgHead", true, true},   {"imgShow", true, true},
                                       {"imgBarBack", true, true}};
    std::vector<eng::Rect> rects;
    for (const Place& p : places) {
      eng::Rect r = ScreenRect(p.name);
      rects.push_back(r);
      EXPECT_GE(r.x, 0) << p.name;
      EXPECT_GE(r.y, 0) << p.name;
      EXPECT_LE(r.x + r.w, W) << p.name;
      EXPECT_LE(r.y + r.h, H) << p.name;
      // Counting as left or top takes the whole control: at 1280 x 720 its right edge may reach at
      // most 640 and its bottom edge at most 360. Screen y grows downwards, so a small y is near
      // the top.
      EXPECT_EQ(r.x + r.w <= W / 2, p.left) << p.name << " on the " << (p.left ? "left" : "right");
      EXPECT_EQ(r.y + r.h <= H / 2, p.top) << p.name << (p.top ? " at the top" : " at the bottom");
      if (std::string(p.name).starts_with("btn")) {
        // The limit scales with the screen: 86.4 pixels at a height of 720 and 129.6 at 1080.
        EXPECT_GE(r.h, 0.12f * H) << p.name << " is big enough for a thumb";
      }
    }
    // Starting j after i checks each pair of buttons once, 21 pairs in all. The pictures are left
    // out of this check.
    for (size_t i = 0; i < 7; ++i)
      for (size_t j = i + 1; j < 7; ++j) EXPECT_FALSE(Overlap(rects[i], rects[j])) << places[i].name << " / " << places[j].name;
    EXPECT_GT(ScreenRect("btnJump").h, ScreenRect("btnSp").h) << "jump is the biggest action";
    eng::Rect jump = ScreenRect("btnJump"), gamble = ScreenRect("btnFinal");
    // The gap runs from the gamble's bottom edge down to the top edge of jump, so at a height of
    // 720 more than 216 pixels must lie between them.
    EXPECT_GT(jump.y - (gamble.y + gamble.h), 0.3f * H) << "the gamble is far from the thumb on jump";
  }
}

TEST(Hud, WalkingControlsAreLongPressControlsNotButtons) {
  Stage stage;
  stage.Start();
  // Both walking controls get the same checks here; what differs, their own left or right
  // component, is checked after the loop.
  for (const char* name : {"btnLeft", "btnRight"}) {
    SCOPED_TRACE(name);
    eng::SceneObject* obj = Named(name);
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->GetComponent<eng::Button>(), nullptr) << "the panel must not take its taps as clicks";
    EXPECT_NE(obj->GetComponent<LongPressButton>(), nullptr);
    ASSERT_NE(obj->GetComponent<eng::Image>(), nullptr);
    EXPECT_TRUE(obj->GetComponent<eng::Image>()->raycastTarget);
  }
  EXPECT_NE(Named("btnLeft")->GetComponent<LeftButton>(), nullptr);
  EXPECT_NE(Named("btnRight")->GetComponent<RightButton>(), nullptr);
  for (const char* name : {"btnJump", "btnTemp", "btnReStart", "btnSp", "btnFinal"})
    EXPECT_NE(Named(name)->GetComponent<eng::Button>(), nullptr) << name;
}

TEST(Hud, TheBarGrowsWithTheUrgeValueUpToItsFullWidthAndKeepsItsHeight) {
  Stage stage;
  stage.Start();
  // The full value comes from the current level's data, so the cases below are fractions of it and
  // hold whatever number the level uses.
  const float max = LevelDataMgr::Instance()->CurSceneInfo()->ShiYiValue;
  eng::SceneObject* bar = Named("imgProgress");
  auto* rect = bar->GetComponent<eng::UiRect>();
  const float height = ScreenRect("imgProgress").h;
  EXPECT_GT(height, 0);
  EXPECT_FLOAT_EQ(stage.hud->MaxProcessWidth, 480);
  EXPECT_EQ(stage.hud->imgProgress.get(), bar->GetComponent<eng::Image>()) << "the panel holds the bar";
  struct Case {
    float fraction, width;
  };
  // Width is the fraction times 480, so 0.5 gives 240. The case 1.25 would give 600 and shows that
  // the bar stops at 480.
  for (Case c : {Case{0, 0}, Case{0.5f, 240}, Case{1, 480}, Case{1.25f, 480}}) {
    SCOPED_TRACE(c.fraction);
    // The value is set directly and UpdateInfo called by hand, with no frame run in between, so
    // the sizes and sprites read below must already be right when UpdateInfo returns.
    stage.cat->CurValue = c.fraction * max;
    stage.hud->UpdateInfo();
    EXPECT_FLOAT_EQ(rect->size.x, c.width);
    EXPECT_FLOAT_EQ(ScreenRect("imgProgress").h, height);
    // The pictures are compared with what GameDataMgr picks for the same fraction, so changing the
    // art or its thresholds there does not break this test.
    EXPECT_EQ(bar->GetComponent<eng::Image>()->sprite, GameDataMgr::Instance()->CheckCurProcessBar(c.fraction));
    EXPECT_EQ(Named("imgShow")->GetComponent<eng::Image>()->sprite, GameDataMgr::Instance()->CheckCurPersimmon(c.fraction));
  }
}

TEST(Hud, TheSpecialButtonSwitchesTheFaceAndNoHudButtonClicks) {
  Stage stage(Tap(30, "btnSp") + Tap(40, "btnSp") + Tap(50, "btnJump") + Tap(52, "btnJump"));
  stage.Start();
  // The object is looked up afresh on each call, so every use reads the sprite shown at that
  // moment.
  auto face = [] { return Named("imgHead")->GetComponent<eng::Image>()->sprite; };
  auto* control = Named("btnSp")->GetComponent<eng::Image>();
  // The look before the first tap is kept as copies, so that the second press can be checked to
  // bring back exactly this sprite and alpha.
  const std::string offSprite = control->sprite;
  const float offAlpha = control->color.a;
  stage.RunTo(31);  // a tap clicks when the finger lifts, on the next frame
  EXPECT_TRUE(stage.cat->IsSp);
  EXPECT_EQ(face(), GameDataMgr::Instance()->CheckCurExpression(stage.cat->CurValueProcess(), true));
  // The control's own picture is checked one frame after the status and the face: those at frame
  // 31, the picture at 32. The second press follows the same pattern at 41 and 42.
  stage.RunTo(32);
  EXPECT_EQ(control->sprite, "Art/HUD/Controls/btn_special_on") << "the control shows the status is on";
  EXPECT_GT(control->color.a, offAlpha);
  stage.RunTo(41);
  EXPECT_FALSE(stage.cat->IsSp) << "a second press switches it off";
  EXPECT_EQ(face(), GameDataMgr::Instance()->CheckCurExpression(stage.cat->CurValueProcess(), false));
  stage.RunTo(42);
  EXPECT_EQ(control->sprite, offSprite);
  EXPECT_FLOAT_EQ(control->color.a, offAlpha);
  stage.RunTo(60);
  auto sounds = stage.app.App().StateDump()["soundsPlayed"];
  // There were two presses but only one sound, so just one of the two switches plays it.
  EXPECT_EQ(Count(sounds, "Zamfi"), 1);
  EXPECT_EQ(Count(sounds, "弹跳"), 1) << "the second jump press finds the jump pending or the cat in the air";
  EXPECT_EQ(Count(sounds, "气泡_2"), 0) << "HUD buttons make no click sound";
  // This is ten frames after the first jump tap, and the cat has not landed yet.
  EXPECT_EQ(stage.cat->StateMachine->MoveData.IsGrounded, false);
}

TEST(Hud, TheFinalButtonTwiceWithinASecondActsOnce) {
  // Game time starts with the app; the final action's cool-down of 1 s is over at frame 100.
  Stage stage(Tap(100, "btnFinal") + Tap(140, "btnFinal"));
  stage.Start();
  stage.RunTo(150);
  // The action logs one of two outcomes, and the sum accepts either but only once. The taps are 40
  // frames apart, about 0.67 s at 60 fps, so the second falls inside the cool-down. Tapping at 160
  // or later would no longer test it.
  EXPECT_EQ(stage.app.Log().Count("成供") + stage.app.Log().Count("失败"), 1u);
}

TEST(Hud, PauseAsksForThePausePanelOnTheTopLayer) {
  Stage stage(Tap(30, "btnTemp"));
  stage.Start();
  // Frame 29 is the last before the tap, so the time scale of 1 read here shows that the tap is
  // what stops the time.
  stage.RunTo(29);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  stage.RunTo(31);
  auto dump = stage.app.App().StateDump();
  EXPECT_TRUE(dump["panels"].contains("GamePausePanel")) << "asked for by the tap";
  const eng::Transform* layer = nullptr;
  // The tap has only asked for the panel, so this polls for up to 30 frames until the callback
  // hands it over. The parent is noted there, since it tells which UI layer the panel was put on.
  ASSERT_TRUE(stage.app.RunUntil(
      [&] {
        UIMgr::Instance()->GetPanel<GamePausePanel>([&](GamePausePanel* p) { layer = p->transform().parent(); });
        return layer != nullptr;
      },
      30))
      << "the pause panel arrives";
  EXPECT_EQ(layer, UIMgr::Instance()->GetLayerFather(E_UILayer::Top));
  EXPECT_EQ(eng::Time::timeScale(), 0) << "the level stands still under it";
  // The earlier dump is a snapshot from frame 31, so a new one is needed to see the panel as
  // shown.
  dump = stage.app.App().StateDump();
  EXPECT_EQ(dump["panels"]["GamePausePanel"], "shown");
  EXPECT_EQ(dump["panels"]["GamePanel"], "shown");
  EXPECT_EQ(Count(dump["soundsPlayed"], "气泡_2"), 0);
}

TEST(Hud, RestartReloadsTheLevelsSceneAndMusicWithTheHudStillShown) {
  Stage stage(Tap(30, "btnReStart"));
  // Level 0's scene is, for this test, the small "Plot" scene.
  stage.app.Stored("SceneInfos.json",
                   R"([{"Id":0,"Name":"Plot","ShiYiValue":100,"Speed":2,"NextId":-1,"MusicRes":"Level0Music"}])");
  // The stage's constructor does not start the app, so the level table can still be stored between
  // the two. It has to be in place before this call.
  stage.Start();
  // The tap comes at frame 30, which leaves 30 frames for the scene to load again.
  stage.RunTo(60);
  auto dump = stage.app.App().StateDump();
  EXPECT_EQ(dump["scene"], "Plot");
  EXPECT_EQ(dump["panels"]["GamePanel"], "shown");
  EXPECT_EQ(MusicMgr::Instance()->BkMusicName(), "Level0Music");
  // From here on stage.cat points at a destroyed object and must not be used.
  EXPECT_EQ(LevelDataMgr::Instance()->Player(), nullptr) << "the old cat went with its scene";
}

TEST(Hud, AHurtMakesTheBarSwellAndGlowRedForAMomentThenSettle) {
  Stage stage;
  stage.Start();
  eng::SceneObject* back = Named("imgBarBack");
  auto* glow = Named("imgBarGlow")->GetComponent<eng::Image>();
  const eng::Color rest = glow->color;
  EXPECT_EQ(rest.a, 0) << "no glow at rest";
  const float width = ScreenRect("imgBarBack").w;
  // Frames pass without a hurt first, to show that the pulse does not start by itself.
  stage.app.Frames(2);
  EXPECT_FLOAT_EQ(back->transform().localScale().x, 1) << "no hurt, no pulse";
  stage.cat->AddValue(10);
  // Six frames are 0.1 s at 60 fps, which lands inside the pulse. Sampling much later could find
  // it already fading.
  stage.app.Frames(6);
  EXPECT_GT(back->transform().localScale().x, 1.05f);
  EXPECT_GT(ScreenRect("imgBarBack").w, width * 1.05f) << "it swells on screen";
  EXPECT_GT(glow->color.a, 0.4f) << "and glows red";
  EXPECT_GT(glow->color.r, 2 * glow->color.g);
  // By now 46 frames, about 0.77 s, have passed since the hurt. The colour is compared exactly
  // with the one at rest, so any glow left over would fail.
  stage.app.Frames(40);
  EXPECT_FLOAT_EQ(back->transform().localScale().x, 1);
  EXPECT_EQ(glow->color, rest);
  EXPECT_FLOAT_EQ(ScreenRect("imgBarBack").w, width);
}
