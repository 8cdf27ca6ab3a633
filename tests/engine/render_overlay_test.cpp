// What overlays (the UI) draw with: screen primitives, nine-slice sprites, clipping, their
// order after the world; and the debug lines.
#include <string>

#include "engine/render/DebugDraw.hpp"
#include "engine/render/RasterLevel.hpp"
#include "engine/render/ShownCopies.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/render/Texture.hpp"
#include "render_fixture.hpp"

using namespace eng;

namespace {

// Registers callbacks that draw in screen pixels and checks single pixels of the finished frame. A
// callback runs when Pixel renders, not when it is registered, so a captured variable changed
// between two reads alters the next frame. The fixture's Overlay notes each id for removal at the
// end of the test; an overlay added directly needs its id noted or removed by hand. The debug line
// test uses no callback and depends on Frame to age its lines.
constexpr Color kGreen{0, 1, 0, 1};

class OverlayTest : public RenderFixture {
 protected:
  // 30x30: a red frame 10 units wide around a blue centre, sliced at its frame.
  auto LoadFramePanel() {
    dir.Write("assets/resources/Test/frame.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='30'><rect width='30' height='30' fill='red'/>"
              "<rect x='10' y='10' width='10' height='10' fill='blue'/></svg>");
    dir.Write("assets/resources/Test/ui.atlas.json",
              R"({ "image": "frame.svg", "sprites": { "panel": { "rect": [0, 0, 30, 30], "border": [10, 10, 10, 10] } } })");
    return SpriteCache::Get().LoadFromAtlas("Test/ui", "panel");
  }
  // 60x20: `middle` (SVG elements) under red ends 10 units wide, sliced at the ends.
  auto LoadBar(const std::string& middle) {
    dir.Write("assets/resources/Test/bar.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='60' height='20'>" + middle +
                                                   "<rect width='10' height='20' fill='red'/><rect x='50' width='10' height='20' "
                                                   "fill='red'/></svg>");
    dir.Write("assets/resources/Test/ui.atlas.json",
              R"({ "image": "bar.svg", "sprites": { "bar": { "rect": [0, 0, 60, 20], "border": [10, 0, 10, 0] } } })");
    return SpriteCache::Get().LoadFromAtlas("Test/ui", "bar");
  }
};

TEST_F(OverlayTest, OverlaysDrawInOrderAfterTheWorld) {
  RenderSystem& rs = RenderSystem::Get();
  // The higher order is registered first, so blue on top shows that order decides, not the
  // sequence of registration.
  int top = Overlay(10, [](RenderContext& ctx) { ctx.FillRect({150, 80, 20, 20}, kBlue); });
  Overlay(0, [](RenderContext& ctx) { ctx.FillRect({0, 0, 320, 180}, kGreen); });
  EXPECT_TRUE(SameColor(Pixel(160, 90), kBlue));
  EXPECT_TRUE(SameColor(Pixel(5, 5), kGreen));
  rs.RemoveOverlay(top);
  EXPECT_TRUE(SameColor(Pixel(160, 90), kGreen));
}

TEST_F(OverlayTest, OverlaysMayAddAndRemoveOverlaysWhileDrawing) {
  RenderSystem& rs = RenderSystem::Get();
  int added = 0, self = 0;
  // The callback captures self by reference and first runs during Pixel, after this assignment, so
  // it sees the real id when it removes itself.
  self = rs.AddOverlay(0, [&](RenderContext& ctx) {
    ctx.FillRect({0, 0, 10, 10}, kRed);
    added = rs.AddOverlay(1, [](RenderContext& c) { c.FillRect({0, 0, 10, 10}, kBlue); });
    // Noted by hand so that TearDown removes it, as this overlay bypasses the fixture's helper.
    overlays.push_back(added);
    rs.RemoveOverlay(self);
  });
  EXPECT_TRUE(SameColor(Pixel(5, 5), kRed));  // the new one joins from the next frame
  EXPECT_TRUE(SameColor(Pixel(5, 5), kBlue));
  EXPECT_GT(added, 0);
}

TEST_F(OverlayTest, TranslucentFillsBlendAndRoundedCornersStayClear) {
  Overlay(0, [](RenderContext& ctx) {
    ctx.FillRect({0, 0, 100, 100}, {1, 1, 1, 0.5f});
    // The top-left arc is centred on (170, 70) with radius 20. (151, 51) is about 27 away and
    // stays clear, while (165, 65) is about 7 away and is filled.
    ctx.FillRoundedRect({150, 50, 100, 80}, 20, kRed);
  });
  EXPECT_TRUE(SameColor(Pixel(50, 50), {0.5f, 0.5f, 0.5f, 1}));
  EXPECT_TRUE(SameColor(Pixel(151, 51), kBlack));  // cut corner
  EXPECT_TRUE(SameColor(Pixel(200, 90), kRed));
  EXPECT_TRUE(SameColor(Pixel(151, 90), kRed));  // straight edge
  EXPECT_TRUE(SameColor(Pixel(165, 65), kRed));  // inside the corner's arc
}

TEST_F(OverlayTest, ClipsNestByIntersection) {
  Overlay(0, [](RenderContext& ctx) {
    ctx.PushClip({0, 0, 100, 100});
    // Only the overlap, 50 to 100 on both axes, can be drawn. (120, 75) is inside this clip but
    // outside the outer one, so it stays black.
    ctx.PushClip({50, 50, 100, 100});
    ctx.FillRect({0, 0, 320, 180}, kRed);
    ctx.PopClip();
    // After one pop the outer clip applies again, so the blue corner shows; the green one needs
    // both pops.
    ctx.FillRect({0, 0, 20, 20}, kBlue);
    ctx.PopClip();
    ctx.FillRect({300, 160, 20, 20}, kGreen);
  });
  EXPECT_TRUE(SameColor(Pixel(75, 75), kRed));
  EXPECT_TRUE(SameColor(Pixel(120, 75), kBlack));
  EXPECT_TRUE(SameColor(Pixel(25, 25), kBlack));
  EXPECT_TRUE(SameColor(Pixel(10, 10), kBlue));
  EXPECT_TRUE(SameColor(Pixel(310, 170), kGreen));
}

TEST_F(OverlayTest, NineSliceKeepsBordersAtTheirSize) {
  auto panel = LoadFramePanel();
  ASSERT_TRUE(panel);
  bool sliced = true;
  Overlay(0, [&](RenderContext& ctx) {
    SpriteDrawOptions o;
    o.sliced = sliced;
    ctx.DrawSprite(*panel, {0, 0, 210, 90}, Color::White(), o);
  });
  EXPECT_TRUE(SameColor(Pixel(4, 45), kRed));
  EXPECT_TRUE(SameColor(Pixel(40, 45), kBlue));
  EXPECT_TRUE(SameColor(Pixel(105, 4), kRed));
  EXPECT_TRUE(SameColor(Pixel(205, 45), kRed));
  sliced = false;  // stretched: the frame grows with the rect
  EXPECT_TRUE(SameColor(Pixel(40, 45), kRed));
}

TEST_F(OverlayTest, ANineSliceStretchedWideIsRasterisedAtItsBordersScale) {
  auto panel = LoadFramePanel();
  ASSERT_TRUE(panel);
  Overlay(0, [&](RenderContext& ctx) {
    SpriteDrawOptions o;
    o.sliced = true;
    o.borderScale = 2;                                           // borders 20 px wide
    ctx.DrawSprite(*panel, {0, 0, 300, 60}, Color::White(), o);  // ten times its width
  });
  EXPECT_TRUE(SameColor(Pixel(10, 30), kRed));
  EXPECT_TRUE(SameColor(Pixel(150, 30), kBlue));
  EXPECT_TRUE(SameColor(Pixel(290, 30), kRed));
  EXPECT_TRUE(panel->HoldsRaster(RasterLevelFor(2)));
  EXPECT_FALSE(panel->HoldsRaster(RasterLevelFor(10)));  // 300 px a side for what shows 20 px corners
}

TEST_F(OverlayTest, ANineSliceWhoseMiddleIsAlikeAcrossGrowsWithoutNewCopies) {
  // A bar: red ends 10 units wide, a middle shading from green at the top to blue below.
  auto bar = LoadBar(
      "<defs><linearGradient id='g' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='#00ff00'/><stop offset='1' "
      "stop-color='#0000ff'/></linearGradient></defs><rect width='60' height='20' fill='url(#g)'/>");
  ASSERT_TRUE(bar);
  float width = 40;
  Overlay(0, [&](RenderContext& ctx) {
    SpriteDrawOptions o;
    o.sliced = true;
    ctx.DrawSprite(*bar, {20, 50, width, 15}, Color::White(), o);  // shorter than drawn: every piece scaled
  });
  long long bytes = 0;
  Color middle;
  for (int frame = 0; frame < 16; ++frame, width += 1) {
    SCOPED_TRACE(frame);
    RenderSystem::Get().Render();
    int end = 20 + static_cast<int>(width);
    EXPECT_TRUE(SameColor(RenderSystem::Get().ReadPixel(end - 3, 57), kRed));
    EXPECT_TRUE(SameColor(RenderSystem::Get().ReadPixel(end + 1, 57), kBlack));
    if (frame == 0) middle = RenderSystem::Get().ReadPixel(31, 57);
    EXPECT_TRUE(SameColor(RenderSystem::Get().ReadPixel(end - 11, 57), middle, 0));  // alike to the last column
    if (frame == 4) bytes = ShownCopies::totalBytes();
    if (frame > 4) {
      EXPECT_EQ(ShownCopies::totalBytes(), bytes) << "the middle's one copy serves every width";
      EXPECT_EQ(RenderSystem::Get().countsLastFrame().scaled, 0);
    }
  }
}

TEST_F(OverlayTest, ABarDrawnFromItsCopiesLetsItsPictureGoForGood) {
  // Its middle, once found alike across, is not read again: the picture is not made anew
  // every few frames only to be let go again.
  auto bar = LoadBar("<rect width='60' height='20' fill='#00ff00'/>");
  ASSERT_TRUE(bar);
  Overlay(0, [&](RenderContext& ctx) {
    SpriteDrawOptions o;
    o.sliced = true;
    o.borderScale = 1.5f;                                        // every piece from a copy: the ends 15 px from 20 texels
    ctx.DrawSprite(*bar, {20, 50, 150, 20}, Color::White(), o);  // the middle in tiles, the last one cut
  });
  for (int frame = 0; frame < 200; ++frame) RenderSystem::Get().Render();
  SDL_FRect src;
  Texture& picture = bar->TextureAt(RasterLevelFor(1.5f), src);
  for (int frame = 0; frame < 8; ++frame) {
    SCOPED_TRACE(frame);
    RenderSystem::Get().Render();
    EXPECT_FALSE(picture.resident());
    EXPECT_TRUE(SameColor(RenderSystem::Get().ReadPixel(100, 60), kGreen));
    EXPECT_TRUE(SameColor(RenderSystem::Get().ReadPixel(165, 60), kRed));
    EXPECT_EQ(RenderSystem::Get().countsLastFrame().scaled, 0);
  }
}

TEST_F(OverlayTest, DebugLinesShowOnlyWhenSwitchedOn) {
  Frame();
  // A line given while drawing is off is dropped rather than kept for later.
  DebugDraw::Line({-3, 0}, {3, 0}, kRed);
  EXPECT_EQ(DebugDraw::lineCount(), 0u);
  EXPECT_TRUE(SameColor(Pixel(160, 90), kBlack));

  DebugDraw::SetEnabled(true);
  DebugDraw::Line({-3, 0}, {3, 0}, kRed);
  // The lower edge at y = 2 lies 2 * 18 = 36 px above the centre. The box counts as four lines and
  // lasts 10 seconds, far beyond the one frame run below.
  DebugDraw::Box({-1, 2, 2, 1}, kBlue, 10);
  EXPECT_TRUE(SameColor(Pixel(160, 90), kRed));
  EXPECT_TRUE(SameColor(Pixel(160, 90 - 36), kBlue));
  Frame();  // a line without duration lasts its frame; the box stays
  EXPECT_TRUE(SameColor(Pixel(160, 90), kBlack));
  EXPECT_TRUE(SameColor(Pixel(160, 90 - 36), kBlue));
  EXPECT_EQ(DebugDraw::lineCount(), 4u);
  DebugDraw::SetEnabled(false);
  EXPECT_EQ(DebugDraw::lineCount(), 0u);
}

}  // namespace
