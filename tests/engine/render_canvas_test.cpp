// The UI drawn by the renderer: canvases over the world, images with sprites, fills and
// aspect, rounded plain rects, labels, and layouts kept per label.
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasPainter.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScreenText.hpp"
#include "engine/ui/UiModule.hpp"
#include "engine/ui/UiRect.hpp"
#include "render_fixture.hpp"

using namespace eng;

namespace {

// Checks UI drawing by reading back pixels of rendered frames. The fixture puts one canvas in the
// world at a scale of one unit per pixel, and its helper hangs a new object under that canvas for
// each image or label, so test coordinates are screen pixels. Tests change fields between pixel
// reads, and each read renders a new frame that shows the change. The last test works without the
// fixture: it starts the renderer itself and calls the painter directly to count the layouts it
// holds.
class CanvasTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    ui::Install();  // the UI's canvas overlay
    canvasObject = World::Get().CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>()->referenceResolution = {kWidth, kHeight};  // one unit, one pixel
  }
  // Placed by its top-left corner, in pixels.
  template <class T>
  T* Add(const std::string& name, Rect r) {
    SceneObject* obj = World::Get().CreateObject(name, &canvasObject->transform());
    UiRect* rect = obj->AddComponent<UiRect>();
    // Both anchors on one point keep the rect from stretching with its parent, so {20, 20, 100,
    // 20} covers x 20 to 120 and y 20 to 40.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0, 0};
    rect->anchoredPosition = {r.x, r.y};
    rect->size = {r.w, r.h};
    return obj->AddComponent<T>();
  }
  SceneObject* canvasObject = nullptr;
};

TEST_F(CanvasTest, ImagesDrawOverTheWorld) {
  Resource("Test/red.svg", Square("#ff0000"));
  World::Get().CreateObject("world")->AddComponent<SpriteRenderer>()->sprite = "Test/red";
  Image* panel = Add<Image>("imgPanel", {156, 86, 8, 8});
  panel->color = kBlue;
  EXPECT_TRUE(SameColor(Pixel(160, 90), kBlue));
  // Three pixels outside the panel, whose left and top edges are at 156 and 86.
  EXPECT_TRUE(SameColor(Pixel(153, 83), kRed));  // the world shows around it
  // The panel is a child of the canvas, so it goes too and the same pixel falls back to the
  // world's red.
  canvasObject->SetActive(false);
  EXPECT_TRUE(SameColor(Pixel(160, 90), kRed));
}

TEST_F(CanvasTest, SpritesFillAndKeepTheirAspect) {
  Resource("Test/red.svg", Square("#ff0000"));
  Image* bar = Add<Image>("imgBar", {20, 20, 100, 20});
  bar->sprite = "Test/red";
  bar->fillMethod = FillMethod::Horizontal;
  // Half of 100 px from x 20: red up to x 70, so 60 is filled and 80 is not.
  bar->fillAmount = 0.5f;
  Image* icon = Add<Image>("imgIcon", {200, 20, 100, 40});
  icon->sprite = "Test/red";
  // Centred in x 200 to 300, the square spans 230 to 270, which leaves 225 empty.
  icon->preserveAspect = true;  // a 40x40 square in the middle
  EXPECT_TRUE(SameColor(Pixel(60, 30), kRed));
  EXPECT_TRUE(SameColor(Pixel(80, 30), kBlack));
  EXPECT_TRUE(SameColor(Pixel(250, 40), kRed));
  EXPECT_TRUE(SameColor(Pixel(225, 40), kBlack));
  // Fills from the right end instead, x 70 to 120, so the two samples swap colours.
  bar->fillOrigin = 1;
  EXPECT_TRUE(SameColor(Pixel(60, 30), kBlack));
  EXPECT_TRUE(SameColor(Pixel(80, 30), kRed));
}

TEST_F(CanvasTest, MissingSpritesDrawNothingAndAreLoggedOnce) {
  Image* img = Add<Image>("imgGone", {0, 0, 50, 50});
  img->sprite = "UI/none";
  EXPECT_TRUE(SameColor(Pixel(25, 25), kBlack));
  // A second frame meets the missing sprite again, yet the count below must stay at one.
  Pixel(25, 25);
  EXPECT_EQ(log.Count("UI/none"), 1u);
}

TEST_F(CanvasTest, LabelsDrawTheirTextAndKeepTheirLayout) {
  ScreenText* label = Add<ScreenText>("txtTitle", {0, 0, 320, 60});
  label->text = "设置";
  label->fontSize = 30;
  label->color = {0, 1, 0, 1};
  int green = 0;
  // Sixty columns around the label's centre at x 160, about the width of two 30 px glyphs, along
  // its middle row. The loose tolerance lets in softened stroke edges.
  for (int x = 130; x < 190; ++x)
    if (SameColor(Pixel(x, 30), {0, 1, 0, 1}, 0.3f)) ++green;
  EXPECT_GT(green, 5);
  label->maxVisibleCharacters = 0;
  EXPECT_TRUE(SameColor(Pixel(145, 30), kBlack));
  EXPECT_TRUE(SameColor(Pixel(175, 30), kBlack));
}

TEST(CanvasPainterLayouts, EachLabelKeepsOneLayout) {
  TempDir dir;
  folders::SetAssetsFolder(dir / "assets");
  RenderConfig config;
  config.headless = true;
  std::string error;
  ASSERT_TRUE(RenderSystem::Get().Init(config, error)) << error;
  SceneObject* canvas = World::Get().CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 3; ++i) {
    SceneObject* obj = World::Get().CreateObject("txt", &canvas->transform());
    obj->AddComponent<UiRect>();
    auto* t = obj->AddComponent<ScreenText>();
    t->text = "第" + std::to_string(i) + "难";
  }
  CanvasPainter painter;
  RenderContext ctx;
  ctx.Begin(RenderSystem::Get().sdl(), View{}, 1);
  for (int frame = 0; frame < 5; ++frame) painter.Paint(ctx);
  // Three labels over five paints: one layout per label gives 3, one per paint would give 15.
  EXPECT_EQ(painter.layoutsKept(), 3u);
  World::Get().Clear();
  for (int frame = 0; frame < 300; ++frame) painter.Paint(ctx);
  EXPECT_EQ(painter.layoutsKept(), 0u);  // labels gone for a while are forgotten
  RenderSystem::Get().Shutdown();
}

}  // namespace
