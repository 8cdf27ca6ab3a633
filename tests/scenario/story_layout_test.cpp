// The opening and closing stories, and the result card, at every screen shape from a
// portrait window to a 21:9 phone: every story picture shows whole (letterboxed where the
// shape differs), its caption stays on screen in balanced lines clear of the picture's top
// and of the two pills, the pills do not overlap, and the result card fits with its text in
// balanced lines.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiLayout.hpp"
#include "framework/ui/UIMgr.hpp"
#include "manager/LevelDataMgr.hpp"
#include "support/HeadlessApp.hpp"
#include "support/UiDump.hpp"
#include "ui/GameOverPanel.hpp"
#include "ui/PlotShowEndPanel.hpp"
#include "ui/TextFit.hpp"

namespace {

struct Shape {
  int w, h;
};
void PrintTo(const Shape& s, std::ostream* os) { *os << s.w << "x" << s.h; }

eng::Rect screenRect(const std::string& name) {
  eng::SceneObject* obj = eng::World::Get().Find(name);
  EXPECT_NE(obj, nullptr) << name;
  eng::UiNode node;
  return obj && eng::UiLayout::Locate(*obj, node) ? node.screen : eng::Rect{};
}

bool inside(const eng::Rect& r, const eng::Rect& box, float slack = 0.5f) {
  return r.x >= box.x - slack && r.y >= box.y - slack && r.x + r.w <= box.x + box.w + slack && r.y + r.h <= box.y + box.h + slack;
}

bool overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class StoryShapes : public ::testing::TestWithParam<Shape> {};

}  // namespace

TEST_P(StoryShapes, EveryPictureShowsWholeWithItsCaptionOnScreenAndClearOfThePills) {
  const Shape s = GetParam();
  HeadlessApp app;
  app.Config().windowWidth = s.w;
  app.Config().windowHeight = s.h;
  app.Start();  // a first launch: the opening story
  const eng::Rect screen{0, 0, static_cast<float>(s.w), static_cast<float>(s.h)};
  // Frames at which each page and its caption are fully in (the story's pages last 6 s).
  for (int page = 0; page < 4; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    app.Frames(page == 0 ? 150 : 360);
    const std::string p = std::to_string(page);
    eng::Rect frame = screenRect("frmPage" + p);
    EXPECT_TRUE(inside(frame, screen)) << "the whole picture is on screen";
    EXPECT_NEAR(frame.w / frame.h, 16.0f / 9, 0.01f) << "not squashed";
    EXPECT_TRUE(frame.w >= s.w - 1 || frame.h >= s.h - 1) << "as large as the screen allows";
    eng::Rect caption = screenRect("imgCaption" + p);
    EXPECT_TRUE(inside(caption, screen)) << "the caption is not cut";
    EXPECT_LT(caption.y + caption.h, frame.y + frame.h * 0.25f) << "over the picture's top quarter at most";
    for (const char* pill : {"imgTipPlate", "imgSpPlate"}) EXPECT_FALSE(overlap(caption, screenRect(pill))) << pill;
    auto* fit = eng::World::Get().Find("imgCaption" + p)->GetComponent<TextFit>();
    ASSERT_NE(fit, nullptr);
    EXPECT_GE(fit->lines(), 1);
  }
  eng::Rect tip = screenRect("imgTipPlate"), sp = screenRect("imgSpPlate");
  EXPECT_FALSE(overlap(tip, sp)) << "the two pills side by side";
  EXPECT_TRUE(inside(tip, screen) && inside(sp, screen));
}

TEST_P(StoryShapes, TheClosingStorysPicturesShowWholeWithTheirCaptionsOnScreen) {
  const Shape s = GetParam();
  HeadlessApp app;
  app.Config().windowWidth = s.w;
  app.Config().windowHeight = s.h;
  app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
  app.Start();
  app.Frames(3);
  UIMgr::Instance()->ShowPanel<PlotShowEndPanel>(E_UILayer::System);
  const eng::Rect screen{0, 0, static_cast<float>(s.w), static_cast<float>(s.h)};
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    app.Frames(page == 0 ? 150 : 360);
    const std::string p = std::to_string(page);
    eng::Rect frame = screenRect("frmPage" + p);
    EXPECT_TRUE(inside(frame, screen)) << "the whole picture is on screen";
    EXPECT_NEAR(frame.w / frame.h, 16.0f / 9, 0.01f);
    EXPECT_TRUE(inside(screenRect("imgCaption" + p), screen)) << "the caption is not cut";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, StoryShapes,
                         ::testing::Values(Shape{1280, 720}, Shape{2340, 1080}, Shape{640, 800}, Shape{1024, 768}));

TEST(ResultCardText, ALongLineBreaksIntoBalancedLinesNotOneWithALoneCharacterAndTheCardFitsAPortraitWindow) {
  HeadlessApp app;
  app.Config().windowWidth = 640;
  app.Config().windowHeight = 800;
  app.Stored("PlayerData.json", R"({"FramePerSecond":60,"IsFirst":false})");
  app.Start();
  app.Frames(3);
  LevelDataMgr::Instance()->SetLevelId(2);
  GameOverPanel* panel = nullptr;
  UIMgr::Instance()->ShowPanel<GameOverPanel>(E_UILayer::Top, [&](GameOverPanel* p) {
    panel = p;
    p->UpdateInfo(true);
  });
  ASSERT_TRUE(app.RunUntil([&] { return panel != nullptr; }, 20));
  eng::SceneObject* over = eng::World::Get().Find("txtOverDp");
  auto* label = over->GetComponent<eng::TextLabel>();
  auto* fit = over->GetComponent<TextFit>();
  ASSERT_TRUE(label && fit);
  // 22 characters at 50 units where 21 fit on a line: two lines of 11, not 21 and 1.
  label->text = "月光下终于找到了厕所，小猫长长地松了一口气。";
  app.Frames(2);
  EXPECT_EQ(fit->lines(), 2);
  eng::Rect box = screenRect("txtOverDp"), card = screenRect("imgCard");
  EXPECT_LT(box.w, card.w * 0.6f) << "the lines are about half as long as one would be";
  const eng::Rect screen{0, 0, 640, 800};
  EXPECT_TRUE(inside(card, screen)) << "the card fits the portrait window";
  label->text = "稳稳落座！";
  app.Frames(2);
  EXPECT_EQ(fit->lines(), 1) << "a short line stays one line";
}
