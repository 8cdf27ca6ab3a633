// Drawing from copies at the shown size (the software renderer's fast path): a repeated draw
// looks as the direct one did, copies appear only for draws that repeat and go when unused,
// and pictures far larger than the screen are cut to what shows.
#include <cstdlib>

#include "engine/render/RenderContext.hpp"
#include "engine/render/ShownCopies.hpp"
#include "engine/render/Texture.hpp"
#include "render_fixture.hpp"

using namespace eng;

namespace {

// A picture with a colour ramp, a half-transparent band and a transparent corner, so that
// scaling, tinting, mirroring and blending all show in the result.
SurfacePtr Ramp(int w, int h) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      Uint32 a = x < w / 4 && y < h / 4 ? 0 : (y > h / 2 ? 128 : 255);
      row[x] = a << 24 | static_cast<Uint32>(255 * x / w) << 16 | static_cast<Uint32>(255 * y / h) << 8 | 60;
    }
  }
  return s;
}

SurfacePtr Solid(int w, int h, Uint32 argb) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(s.get(), nullptr, argb);
  return s;
}

// The largest difference of any channel between two frames.
int LargestDifference(SDL_Surface& a, SDL_Surface& b) {
  int most = 0;
  for (int y = 0; y < a.h; ++y) {
    auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a.pixels) + y * a.pitch);
    auto* q = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b.pixels) + y * b.pitch);
    for (int x = 0; x < a.w; ++x)
      for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs(static_cast<int>((p[x] >> shift) & 0xFF) - static_cast<int>((q[x] >> shift) & 0xFF)));
  }
  return most;
}

class ShownCopiesTest : public RenderFixture {
 protected:
  SurfacePtr Frame() {
    RenderSystem::Get().Render();
    std::string error;
    SurfacePtr s = RenderSystem::Get().Capture(error);
    EXPECT_TRUE(s) << error;
    return s;
  }
  // A pixel of the frame just rendered.
  static Color Shown(int x, int y) { return RenderSystem::Get().ReadPixel(x, y); }
};

TEST_F(ShownCopiesTest, ARepeatedDrawComesFromACopyThatLooksLikeTheDirectDraw) {
  struct Case {
    const char* name;
    Rect dst;
    Color tint;
    bool flipX, flipY, smooth;
  };
  const Case cases[] = {
      {"enlarged", {10, 20, 150, 90}, Color::White(), false, false, true},
      {"shrunk, tinted, translucent", {200, 10, 50, 30}, {1, 0.5f, 0.25f, 0.6f}, false, false, true},
      {"mirrored both ways", {40, 100, 120, 70}, Color::White(), true, true, true},
      {"sharp filter", {170, 60, 140, 110}, {0.8f, 1, 1, 1}, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Texture picture(Ramp(64, 48), nullptr, c.smooth);
    long long before = ShownCopies::totalBytes();
    int id = Overlay(0, [&](RenderContext& ctx) {
      SDL_FRect part{4, 2, 56, 44};
      ctx.DrawTexture(picture, &part, c.dst, c.tint, 0, nullptr, c.flipX, c.flipY);
    });
    SurfacePtr direct = Frame();
    Frame();
    EXPECT_EQ(ShownCopies::totalBytes(), before) << "a draw must repeat a few frames before it gets a copy";
    SurfacePtr copied = Frame();
    EXPECT_EQ(ShownCopies::totalBytes(), before + 4ll * static_cast<long long>(c.dst.w * c.dst.h));
    EXPECT_LE(LargestDifference(*direct, *copied), 3);
    RenderSystem::Get().RemoveOverlay(id);
  }
}

TEST_F(ShownCopiesTest, CopiesNoFrameUsesGoAndDrawsThatChangeEveryFrameMakeNone) {
  Texture picture(Ramp(32, 32), nullptr);
  long long before = ShownCopies::totalBytes();
  float size = 40;
  int id = Overlay(0, [&](RenderContext& ctx) { ctx.DrawTexture(picture, nullptr, {10, 10, size, size}, Color::White()); });
  for (int i = 0; i < 20; ++i, size += 1) Frame();
  EXPECT_EQ(ShownCopies::totalBytes(), before) << "a growing picture keeps drawing directly";
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_GT(ShownCopies::totalBytes(), before);
  RenderSystem::Get().RemoveOverlay(id);
  for (int i = 0; i < 70; ++i) Frame();  // (a small copy stays a second longer)
  EXPECT_EQ(ShownCopies::totalBytes(), before);
}

TEST_F(ShownCopiesTest, APictureAPixelOffTheSizeOfACopyJustShownGetsItsCopyAtOnce) {
  // A scrolled tile is a pixel wider in some frames: that size comes from a copy too, not
  // from a scaled draw, though it never repeats three frames in a row.
  Texture picture(Ramp(32, 32), nullptr);
  float width = 40;
  int id = Overlay(0, [&](RenderContext& ctx) { ctx.DrawTexture(picture, nullptr, {10, 10, width, 40}, Color::White()); });
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(RenderSystem::Get().countsLastFrame().scaled, 0);
  for (int i = 0; i < 6; ++i) {
    width = i % 2 ? 40.0f : 41.0f;
    Frame();
    EXPECT_EQ(RenderSystem::Get().countsLastFrame().scaled, 0) << i;
  }
  width = 50;  // further off: only a repeat makes a copy
  Frame();
  EXPECT_EQ(RenderSystem::Get().countsLastFrame().scaled, 50 * 40);
  RenderSystem::Get().RemoveOverlay(id);
}

TEST_F(ShownCopiesTest, ANewSizeReplacesTheOldCopyAtOnceUnlessBothShow) {
  Texture picture(Ramp(32, 32), nullptr);
  long long before = ShownCopies::totalBytes();
  float size = 40, second = 0;
  int id = Overlay(0, [&](RenderContext& ctx) {
    ctx.DrawTexture(picture, nullptr, {10, 10, size, size}, Color::White());
    if (second > 0) ctx.DrawTexture(picture, nullptr, {100, 10, second, second}, Color::White());
  });
  // A zoom in steps: each step's copy replaces the last one as soon as it is made.
  for (int step = 0; step < 4; ++step, size += 10) {
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(ShownCopies::totalBytes(), before + 4ll * static_cast<long long>(size * size)) << size;
  }
  // The same picture at two sizes in every frame keeps both copies.
  second = 20;
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_EQ(ShownCopies::totalBytes(), before + 4ll * static_cast<long long>(size * size + second * second));
  // A size that flickers by a pixel (rounding as the picture moves) keeps both as well.
  second = 0;
  float was = size;
  for (int i = 0; i < 4; ++i) Frame();
  size = was + 1;
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(ShownCopies::totalBytes(), before + 4ll * static_cast<long long>(was * was + size * size));
  RenderSystem::Get().RemoveOverlay(id);
}

TEST_F(ShownCopiesTest, ASourceRasterThatOnlyFeedsACopyIsLetGoAndMadeAgainWhenASizeNeedsIt) {
  int rasterised = 0;
  Texture picture(Solid(20, 20, 0xFFFF0000u), [&] {
    ++rasterised;
    return Solid(20, 20, 0xFFFF0000u);
  });
  float side = 50;
  Overlay(0, [&](RenderContext& ctx) { ctx.DrawTexture(picture, nullptr, {100, 50, side, side}, Color::White()); });
  for (int i = 0; i < 200; ++i) RenderSystem::Get().Render();
  EXPECT_EQ(rasterised, 0);
  EXPECT_TRUE(SameColor(Shown(120, 70), kRed));
  side = 70;  // a new size: the copy is made from the source, rasterised again
  for (int i = 0; i < 4; ++i) RenderSystem::Get().Render();
  EXPECT_EQ(rasterised, 1);
  EXPECT_TRUE(SameColor(Shown(160, 110), kRed));
}

TEST_F(ShownCopiesTest, APictureFarLargerThanTheScreenIsDrawnFromItsVisiblePart) {
  // Left half red, right half blue, twenty screens wide; the border lands at x = 160.
  SurfacePtr halves = Solid(400, 100, 0xFFFF0000u);
  SDL_Rect right{200, 0, 200, 100};
  SDL_FillRect(halves.get(), &right, 0xFF0000FFu);
  Texture picture(std::move(halves), nullptr);
  Overlay(0, [&](RenderContext& ctx) { ctx.DrawTexture(picture, nullptr, {160 - 3200, -400, 6400, 1000}, Color::White()); });
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(frame < 2 ? "direct" : "from a copy");
    RenderSystem::Get().Render();
    EXPECT_TRUE(SameColor(Shown(150, 90), kRed));
    EXPECT_TRUE(SameColor(Shown(170, 90), kBlue));
    EXPECT_TRUE(SameColor(Shown(0, 0), kRed));
    EXPECT_TRUE(SameColor(Shown(319, 179), kBlue));
  }
  EXPECT_LE(ShownCopies::totalBytes(), 4ll * 2 * kWidth * kHeight) << "the copy is about a screen, not the picture";
}

TEST_F(ShownCopiesTest, AnOpaquePictureStillBlendsUnderATranslucentTint) {
  Texture picture(Solid(16, 16, 0xFFFFFFFFu), nullptr);
  Overlay(0, [&](RenderContext& ctx) {
    ctx.FillRect({0, 0, 320, 180}, kBlue);
    ctx.DrawTexture(picture, nullptr, {100, 50, 64, 64}, {1, 1, 1, 0.5f});
    ctx.DrawTexture(picture, nullptr, {200, 50, 64, 64}, {1, 0, 0, 1});
  });
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(frame < 2 ? "direct" : "from a copy");
    RenderSystem::Get().Render();
    EXPECT_TRUE(SameColor(Shown(130, 80), {0.5f, 0.5f, 1, 1}));
    EXPECT_TRUE(SameColor(Shown(230, 80), kRed));
    EXPECT_TRUE(picture.opaque());
  }
}

}  // namespace
