// What the canvas asks the painter to draw: order, alpha, tints, clipping, texts, images.
#include <gtest/gtest.h>

#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ClipRect.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RecordingPainter.hpp"
#include "engine/ui/ScreenText.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiScreen.hpp"
#include "engine/ui/UiText.hpp"
#include "support/UiFixture.hpp"

using namespace eng;

namespace {

// Adds images that carry their own name as sprite, and a painter that records calls in place of
// drawing them.
class UiDrawTest : public UiFixture {
 protected:
  Image* Sprite(const std::string& name, SceneObject* parent, Rect r = {0, 0, 100, 100}) {
    Image* img = Add<Image>(name, parent, r);
    // The sprite name becomes the content of the recorded call, which is how tests find an image
    // again by its object's name.
    img->sprite = name;
    return img;
  }
  // At this size the layout is drawn unscaled; tests that use 960 by 540 see everything halved.
  RecordingPainter painter{{1920, 1080}};
};

}  // namespace

TEST_F(UiDrawTest, LayersDrawBottomToTopAndParentsBeforeChildren) {
  // The pause panel is made before the HUD, yet its layer draws later.
  SceneObject* pause = &Sprite("pause", Layer("Top"))->object();
  Sprite("pauseButton", pause);
  Sprite("hud", Layer("Middle"));
  Sprite("story", Layer("System"));
  Sprite("backdrop", Layer("Bottom"));
  Sprite("hudLater", Layer("Middle"));
  Image* hidden = Sprite("hidden", Layer("Middle"));
  hidden->object().SetActive(false);

  Canvas::DrawAll(painter);
  std::vector<std::string> order;
  for (auto& c : painter.calls()) order.push_back(c.content);
  // Layers come first, from Bottom through Middle and Top to System, and creation order counts
  // just within a layer. The inactive image leaves no call.
  EXPECT_EQ(order, (std::vector<std::string>{"backdrop", "hud", "hudLater", "pause", "pauseButton", "story"}));
}

TEST_F(UiDrawTest, CanvasesDrawBySortOrderAndTheScreenFollowsThePainter) {
  SceneObject* overlay = World::Get().CreateObject("Overlay");
  Canvas* second = overlay->AddComponent<Canvas>();
  Sprite("overlayImage", overlay);
  Sprite("mainImage", Layer("Middle"), {100, 100, 200, 100});
  // The overlay was made after the main canvas, so without the lower sort order it would not be
  // expected first.
  second->sortOrder = -1;
  // Half the usual size, so the rectangle {100, 100, 200, 100} is expected at {50, 50, 100, 50}.
  RecordingPainter half({960, 540});
  Canvas::DrawAll(half);
  ASSERT_EQ(half.calls().size(), 2u);
  EXPECT_EQ(half.calls()[0].content, "overlayImage") << "a lower sort order draws first";
  EXPECT_EQ(half.calls()[1].rect, (Rect{50, 50, 100, 50}));
  EXPECT_EQ(UiScreen::size(), (Vec2{960, 540})) << "touches are laid out for the size last drawn";
}

TEST_F(UiDrawTest, GroupAlphaMultipliesAndTintsFollowTheControlState) {
  SceneObject* panel = Place("panel", Layer("Middle"), {0, 0, 800, 600});
  CanvasGroup* fade = panel->AddComponent<CanvasGroup>();
  fade->alpha = 0.5f;
  Image* bg = Sprite("bg", panel);
  bg->color = {1, 1, 1, 0.8f};
  Image* btnImage = Sprite("btn", panel, {10, 10, 100, 50});
  Button* btn = btnImage->object().AddComponent<Button>();
  btn->pressedColor = {0.5f, 0.5f, 0.5f, 1};

  Canvas::DrawAll(painter);
  // The image's own alpha times that of the group: 0.8 * 0.5 = 0.4.
  EXPECT_NEAR(painter.Find("bg")->color.a, 0.4f, 1e-5f);
  EXPECT_EQ(painter.Find("btn")->color, (Color{1, 1, 1, 0.5f}));

  PointerEventData press;
  // Calls the handler directly, so the look is tested without a touch or an event pass.
  btn->OnPointerDown(press);
  // Empties the record first, so that Find cannot return a call from the previous drawing.
  painter.Clear();
  Canvas::DrawAll(painter);
  EXPECT_EQ(painter.Find("btn")->color, (Color{0.5f, 0.5f, 0.5f, 0.5f})) << "pressed look";

  // Released before the group is made inert, so that the disabled colour is not mixed up with the
  // pressed one.
  btn->OnPointerUp(press);
  // The button's own flag stays on; the group alone is enough to give it the disabled colour.
  fade->interactable = false;
  painter.Clear();
  Canvas::DrawAll(painter);
  Color disabled = btn->disabledColor;
  EXPECT_EQ(painter.Find("btn")->color, (Color{disabled.r, disabled.g, disabled.b, disabled.a * 0.5f}))
      << "inert under the group";

  fade->alpha = 0;
  painter.Clear();
  Canvas::DrawAll(painter);
  EXPECT_TRUE(painter.calls().empty()) << "a fully faded panel draws nothing";
}

TEST_F(UiDrawTest, ClipRectsWrapTheirChildren) {
  SceneObject* view = Place("Viewport", Layer("Middle"), {100, 100, 400, 300});
  view->AddComponent<ClipRect>();
  // The row's position is relative to the viewport, while the recorded clip rectangle is in screen
  // coordinates.
  Sprite("row", view, {0, 0, 400, 80});
  Sprite("after", Layer("Middle"));
  Canvas::DrawAll(painter);
  const auto& c = painter.calls();
  // Four calls in all: push, row, pop and the later sibling, which must come after the pop or it
  // would be clipped too.
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].kind, PaintCall::Kind::PushClip);
  EXPECT_EQ(c[0].rect, (Rect{100, 100, 400, 300}));
  EXPECT_EQ(c[1].content, "row");
  EXPECT_EQ(c[2].kind, PaintCall::Kind::PopClip);
  EXPECT_EQ(c[3].content, "after");
  EXPECT_EQ(painter.clipDepth(), 0);
}

TEST_F(UiDrawTest, TextsPassSizeAlignmentAndTheirVisibleLength) {
  // The screen and the painter are set to the same half size, so the expected scale is 0.5.
  UiScreen::SetSize({960, 540});
  painter.SetOutputSize({960, 540});
  ScreenText* bubble = Add<ScreenText>("txtDialogue", Layer("Middle"), {0, 0, 400, 100});
  bubble->text = "喵喵😺!";
  bubble->fontSize = 40;
  bubble->alignment = UiTextAlign::Left;
  bubble->verticalAlignment = UiTextVAlign::Top;
  // Four units end just after the emoji, as 1 + 1 + 2, and leave out the exclamation mark.
  bubble->maxVisibleCharacters = 4;
  UiText* plain = Add<UiText>("txtPlain", Layer("Middle"), {0, 200, 400, 100});
  plain->text = "第1难";
  EXPECT_EQ(bubble->textLength(), 5) << "the emoji counts two UTF-16 units";

  Canvas::DrawAll(painter);
  // The call carries the whole text even though just part of it shows; the limit travels beside it
  // as a separate number.
  const PaintCall* b = painter.Find("喵喵😺!");
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(b->text.fontSize, 20) << "font sizes scale with the canvas";
  EXPECT_EQ(b->text.align, UiTextAlign::Left);
  EXPECT_EQ(b->text.valign, UiTextVAlign::Top);
  EXPECT_EQ(b->text.owner, bubble) << "the same label every frame, for layout caches";
  EXPECT_EQ(b->text.maxVisibleUtf16Units, 4);
  // With no limit set, the painter receives -1, which is distinct from 0, where nothing is to
  // show.
  EXPECT_EQ(painter.Find("第1难")->text.maxVisibleUtf16Units, -1);

  bubble->maxVisibleCharacters = 0;
  painter.Clear();
  Canvas::DrawAll(painter);
  EXPECT_EQ(painter.Find("喵喵😺!"), nullptr) << "nothing of the text shows yet";
}

TEST_F(UiDrawTest, ImagesFillSliceAndFallBackToPlainRects) {
  // This image has no sprite, so it is drawn as a plain filled rectangle.
  Image* bar = Add<Image>("bar", Layer("Middle"), {0, 0, 400, 20});
  bar->color = {0, 1, 0, 1};
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillAmount = 0.25f;
  bar->cornerRadius = 4;
  Image* frame = Sprite("UI/frame", Layer("Middle"), {0, 100, 300, 200});
  frame->sliced = true;
  frame->sliceBorder = {8, 8, 8, 8};
  frame->preserveAspect = true;
  UiScreen::SetSize({960, 540});
  painter.SetOutputSize({960, 540});

  Canvas::DrawAll(painter);
  ASSERT_EQ(painter.calls().size(), 2u);
  const PaintCall& fill = painter.calls()[0];
  EXPECT_EQ(fill.kind, PaintCall::Kind::FillRect);
  // 400 * 0.25 = 100 units of width, halved to 50 by the scale; the height of 20 becomes 10.
  EXPECT_EQ(fill.rect, (Rect{0, 0, 50, 10})) << "a quarter of a 200-pixel bar";
  EXPECT_FLOAT_EQ(fill.cornerRadius, 2);
  const PaintCall& sprite = painter.calls()[1];
  EXPECT_TRUE(sprite.sprite.sliced);
  EXPECT_TRUE(sprite.sprite.preserveAspect);
  EXPECT_FLOAT_EQ(sprite.sprite.borderScale, 0.5f);
  // The border stays in its own units and the scale is passed separately as borderScale, unlike
  // the corner radius, which arrives already halved.
  EXPECT_EQ(sprite.sprite.border, (Insets{8, 8, 8, 8}));
}

TEST_F(UiDrawTest, ToggleCheckmarkShowsOnlyWhileOn) {
  Image* box = Sprite("togMusic", Layer("Middle"));
  Image* check = Sprite("Checkmark", &box->object());
  Toggle* tog = box->object().AddComponent<Toggle>();
  tog->graphic = check;
  // Set after the graphic is assigned; the mark's own object stays active, so its absence from the
  // drawing follows from the toggle's state.
  tog->SetIsOnWithoutNotify(false);
  Canvas::DrawAll(painter);
  EXPECT_EQ(painter.Find("Checkmark"), nullptr);
  tog->SetIsOnWithoutNotify(true);
  painter.Clear();
  Canvas::DrawAll(painter);
  EXPECT_NE(painter.Find("Checkmark"), nullptr);
}
