// Rect layout: anchors, pivot, size, canvas scaling, scaled subtrees, UI built from data.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Template.hpp"
#include "engine/log/Log.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScreenText.hpp"
#include "engine/ui/UiLayout.hpp"
#include "engine/ui/UiScreen.hpp"
#include "support/UiFixture.hpp"

using namespace eng;

namespace {

// Compares a rect part by part with a tolerance of 0.01, since scaled coordinates are floats that
// need not come out exact. The checks don't stop the test, so one wrong rect reports its x, y, w
// and h separately, each with the label of the case.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
  EXPECT_NEAR(got.w, want.w, 0.01f) << what;
  EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

// Asks the layout for the object's node and hands back its screen rect. A failed Locate is
// recorded as a test failure but does not end the test; the caller then compares the rect of a
// node that was not located.
Rect ScreenOf(const SceneObject& obj) {
  UiNode n;
  EXPECT_TRUE(UiLayout::Locate(obj, n));
  return n.screen;
}

// Adds nothing to the fixture; the name gives these tests a suite of their own, with the inherited
// canvas, Layer and Place.
class UiLayoutTest : public UiFixture {};

}  // namespace

TEST_F(UiLayoutTest, AnchorsAndPivotPlaceRectsOnTwoScreens) {
  // The canvas follows the height: a wider screen gets more canvas units across, so rects
  // anchored right move with the right edge while centred ones stay centred.
  canvas->matchWidthOrHeight = 1;
  // Size is added to the span between the anchors, and the pivot says which point of the rect sits
  // at the anchored position. Bottom-right: x is 1920 - 30 - 100 = 1790, and 2400 - 30 - 100 =
  // 2270 on the wide screen. Stretched: the width is 1920 - 40 = 1880, and half of it left of the
  // centre at 960 gives x = 20.
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect at1920x1080, at2400x1080;
  } cases[] = {
      {"top-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}, {10, 20, 100, 50}},
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}, {1100, 490, 200, 100}},
      {"bottom-right, pivot at its own corner",
       {1, 1},
       {1, 1},
       {1, 1},
       {-30, -40},
       {100, 60},
       {1790, 980, 100, 60},
       {2270, 980, 100, 60}},
      {"stretched, 20 in from each side",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-40, -40},
       {20, 20, 1880, 1040},
       {20, 20, 2360, 1040}},
      {"bar along the bottom, pivot at the bottom",
       {0, 1},
       {1, 1},
       {0.5f, 1},
       {0, -10},
       {0, 80},
       {0, 990, 1920, 80},
       {0, 990, 2400, 80}},
  };
  for (const Case& c : cases) {
    SceneObject* obj = World::Get().CreateObject(c.what, &Layer("Middle")->transform());
    UiRect* r = obj->AddComponent<UiRect>();
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->anchoredPosition = c.position;
    r->size = c.size;
    // The same object is measured at two sizes with its fields untouched, so Locate has to work
    // from the current screen size and not from a rect kept from the first call.
    UiScreen::SetSize({1920, 1080});
    ExpectRect(ScreenOf(*obj), c.at1920x1080, std::string(c.what) + " at 1920x1080");
    UiScreen::SetSize({2400, 1080});
    ExpectRect(ScreenOf(*obj), c.at2400x1080, std::string(c.what) + " at 2400x1080");
  }
}

TEST_F(UiLayoutTest, CanvasScaleBlendsWidthAndHeightRatios) {
  // The expected scales rest on a 1920x1080 reference. The blend is geometric, not a plain
  // average: 2400x1080 has ratios 1.25 and 1, so match 0.5 gives sqrt(1.25), about 1.118, where an
  // average would give 1.125. An empty screen yields 1, so code that divides by the scale gets a
  // usable number.
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  } cases[] = {
      {{1920, 1080}, 0.5f, 1},    {{960, 540}, 0, 0.5f}, {{960, 540}, 1, 0.5f},
      {{2400, 1080}, 0, 1.25f},   {{2400, 1080}, 1, 1},  {{2400, 1080}, 0.5f, std::sqrt(1.25f)},
      {{1080, 1920}, 0, 0.5625f}, {{0, 0}, 0.5f, 1},
  };
  for (const Case& c : cases) {
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFor(c.screen), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
  // Half the pixels: every rect is half as big, in the same place relative to the screen.
  UiScreen::SetSize({960, 540});
  // The loop leaves match at 0.5, but 960x540 halves both ratios, so the scale is 0.5 whatever the
  // match is.
  SceneObject* button = Place("btn", Layer("Middle"), {100, 200, 300, 80});
  ExpectRect(ScreenOf(*button), {50, 100, 150, 40}, "button at half size");
}

TEST_F(UiLayoutTest, TransformScaleShrinksASubtreeAboutItsPivot) {
  SceneObject* panel = Place("panel", Layer("Top"), {0, 0, 1000, 500});
  // Changing the pivot alone would shift the panel up and left by half its size; the new position
  // on the next line cancels that shift.
  panel->GetComponent<UiRect>()->pivot = {0.5f, 0.5f};
  panel->GetComponent<UiRect>()->anchoredPosition = {500, 250};  // same rect, pivot at its centre
  SceneObject* child = Place("child", panel, {100, 100, 200, 100});
  // The scale works about the pivot at (500, 250): the panel becomes 500x250 and starts at 500 -
  // 250 = 250 and 250 - 125 = 125. The child's offset of 100 is halved too, which puts it at 250 +
  // 50 = 300 and 125 + 50 = 175.
  panel->transform().setLocalScale({0.5f, 0.5f});
  ExpectRect(ScreenOf(*panel), {250, 125, 500, 250}, "panel");
  ExpectRect(ScreenOf(*child), {300, 175, 100, 50}, "child follows the panel's scale");
}

TEST_F(UiLayoutTest, ObjectsOutsideACanvasHaveNoScreenRect) {
  // Created without a parent, so no canvas lies above it. Having a UiRect is not enough: Locate
  // reports false, and the image answers with an empty rect.
  SceneObject* loose = World::Get().CreateObject("loose");
  loose->AddComponent<UiRect>();
  UiNode n;
  EXPECT_FALSE(UiLayout::Locate(*loose, n));
  Image* img = loose->AddComponent<Image>();
  EXPECT_EQ(img->screenRect(), (Rect{}));
  // An object without a rect fills its parent.
  SceneObject* plain = World::Get().CreateObject("plain", &Layer("Middle")->transform());
  ExpectRect(ScreenOf(*plain), {0, 0, 1920, 1080}, "no UiRect");
}

TEST_F(UiLayoutTest, CanvasTemplateBuildsLayersAndControlsFromData) {
  // Covers the value forms the component readers accept: arrays for vectors and insets, a hex
  // colour with alpha, an alignment given by name and another by number, and one alignment name
  // that is invalid on purpose.
  Json desc = Json::parse(R"({
    "name": "Canvas",
    "components": [ { "type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0 } ],
    "children": [
      { "name": "Bottom", "components": [ { "type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] } ] },
      { "name": "Middle", "components": [ { "type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] } ],
        "children": [ { "name": "imgHead", "components": [
          { "type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [40, 30],
            "size": [128, 128] },
          { "type": "Image", "sprite": "UI/head_0", "color": "#ff000080", "sliced": true, "sliceBorder": [4, 5, 6, 7] } ] } ] },
      { "name": "Top", "children": [ { "name": "txtLevel", "components": [
          { "type": "ScreenText", "text": "第1难", "alignment": "right", "verticalAlignment": 2, "maxVisibleCharacters": 1 },
          { "type": "UiText", "alignment": "sideways" } ] } ] },
      { "name": "System" } ]
  })");
  Template tpl("UI/Canvas", desc);
  // Has to exist before Instantiate, because the bad alignment is reported while the components
  // are built from the data.
  log::Capture log;
  SceneObject* root = Instantiate(tpl);
  ASSERT_NE(root, nullptr);
  // Match 0 follows the width: the scale is 1920 / 1280 = 1.5, so position (40, 30) becomes (60,
  // 45) and size 128 becomes 192.
  UiScreen::SetSize({1920, 1080});
  SceneObject* head = &root->transform().Find("Middle/imgHead")->object();
  ExpectRect(ScreenOf(*head), {60, 45, 192, 192}, "1280x720 canvas on a 1920x1080 screen");
  Image* img = head->GetComponent<Image>();
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->sprite, "UI/head_0");
  EXPECT_TRUE(img->sliced);
  EXPECT_EQ(img->sliceBorder, (Insets{4, 5, 6, 7}));
  // The last two hex digits of the colour are the alpha: 0x80 is 128 of 255.
  EXPECT_NEAR(img->color.a, 128.0f / 255, 1e-3f);
  auto* label = root->transform().Find("Top/txtLevel")->object().GetComponent<ScreenText>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "第1难");
  EXPECT_EQ(label->alignment, UiTextAlign::Right);
  EXPECT_EQ(label->verticalAlignment, UiTextVAlign::Bottom);
  EXPECT_EQ(label->maxVisibleCharacters, 1);
  // A bad value costs an error message, not the build: the tree exists, and the ScreenText on the
  // same object has kept its own settings.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "UiText.alignment: expected \"left\", \"center\" or \"right\""));
}

TEST(UiRectCover, ACoverRectGrowsAboutItsPivotToTheRatioThatCoversItsBox) {
  struct Case {
    Rect parent;
    Vec2 pivot;
    Rect want;
    const char* what;
  };
  // Width stays and height grows when the box is wider than 16:9: 2400 * 9 / 16 = 1350, and the
  // extra 270 is split by the centred pivot, so y = -135. In a squarer box the height stays and
  // the width becomes 1920. With a pivot at the left edge the surplus goes to the right, so x
  // stays 0.
  const float wide = 16.0f / 9.0f;
  for (const Case& c : {
           Case{{0, 0, 2400, 1080}, {0.5f, 0.5f}, {0, -135, 2400, 1350}, "a wider screen: taller, cut top and bottom"},
           Case{{0, 0, 1440, 1080}, {0.5f, 0.5f}, {-240, 0, 1920, 1080}, "a squarer screen: wider, cut at the sides"},
           Case{{0, 0, 1920, 1080}, {0.5f, 0.5f}, {0, 0, 1920, 1080}, "the same shape: unchanged"},
           Case{{0, 0, 1440, 1080}, {0, 0}, {0, 0, 1920, 1080}, "about a top-left pivot"},
       }) {
    // Resolve takes the parent box as an argument, so neither a canvas nor a fixture is needed.
    // Stretch makes the box before the aspect step equal to the parent.
    UiRect rect;
    rect.Stretch();
    rect.pivot = c.pivot;
    rect.coverAspect = wide;
    ExpectRect(rect.Resolve(c.parent), c.want, c.what);
  }
}

TEST(UiRectFit, AFittingRectShrinksToItsAspectInsideItsBoxSoTheWholePictureShows) {
  struct Case {
    Rect parent;
    Rect want;
    const char* what;
  };
  // The opposite choice to covering: the side that would overflow is cut down. In 2340x1080 the
  // width becomes 1920 and leaves (2340 - 1920) / 2 = 210 on each side; in 864x1080 the height
  // becomes 486 and leaves 297 above and below.
  const float wide = 16.0f / 9.0f;
  for (const Case& c : {
           Case{{0, 0, 2340, 1080}, {210, 0, 1920, 1080}, "a wider screen: bars at the sides"},
           Case{{0, 0, 864, 1080}, {0, 297, 864, 486}, "a portrait screen: bars above and below"},
           Case{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, "the same shape: unchanged"},
       }) {
    UiRect rect;
    rect.Stretch();
    rect.fitAspect = wide;
    ExpectRect(rect.Resolve(c.parent), c.want, c.what);
  }
}

TEST(CanvasScale, AMinimumWidthMakesANarrowScreenFollowItsWidthAndLeavesWiderShapesAsTheyWere) {
  Canvas canvas;
  canvas.referenceResolution = {1920, 1080};
  canvas.matchWidthOrHeight = 1;
  // The minimum is in canvas units, that is, screen width divided by scale. 1440x1080 at scale 1
  // gives exactly 1440 and still follows the height. 640x800 would get 640 / 0.741 = 864 units
  // that way, too few, so the scale drops to 640 / 1440.
  canvas.minWidth = 1440;
  struct Case {
    Vec2 screen;
    float scale;
    const char* what;
  };
  for (const Case& c : {Case{{1280, 720}, 720 / 1080.0f, "16:9 follows the height"},
                        Case{{2340, 1080}, 1, "21:9 follows the height"}, Case{{1440, 1080}, 1, "4:3 is just wide enough"},
                        Case{{640, 800}, 640 / 1440.0f, "a portrait window follows its width"}}) {
    EXPECT_FLOAT_EQ(canvas.ScaleFor(c.screen), c.scale) << c.what;
  }
}
