// Our stretch of a picture drawn at another size gives what SDL's software renderer draws, to
// the bit: opaque, blended and tinted, larger and smaller, reaching past the frame, from one
// texel wide; any piece of a draw is that piece of the whole draw; the alpha map only spares
// clear pixels. A zooming camera draws every picture this way.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/AlphaMap.hpp"
#include "engine/render/Blend.hpp"
#include "engine/render/SdlPtr.hpp"
#include "engine/render/Stretch.hpp"

using namespace eng;

namespace {

// Generates random pictures and frames from fixed seeds, draws onto copies of one frame along two
// paths, and counts the pixels in which the copies differ. The reference path is SDL's own
// software renderer or blitter, or else a second draw of our own with another clip, map or
// picture. A Case carries one draw's geometry, mode and tint, and a Picture owns the texels that a
// Stretch source points into. Both copies must start from the same frame, since blending reads
// what lies underneath. Several tests also check that something changed, so that two paths drawing
// nothing can't pass.
constexpr int kFrameW = 97, kFrameH = 61;

// Clear, opaque and in-between pixels, in runs and alone; `opaque`: every one covering.
std::vector<uint32_t> Pixels(int n, unsigned seed, bool opaque = false) {
  // The seed fixes every number, so a failing case repeats exactly. `opaque` changes the alpha
  // byte alone: one seed gives the same colours either way.
  std::mt19937 rng(seed);
  std::vector<uint32_t> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    uint32_t rgb = rng() & 0xFFFFFF, pick = rng() % 4;
    uint32_t a = pick == 0 ? 0 : (pick == 1 ? 255 : rng() % 256);
    // Seven of each 21 pixels form a run of one alpha: 0 to 6 clear, 21 to 27 opaque, 42 to 48
    // clear again. The fourteen after each run keep their random alpha.
    if ((i / 7) % 3 == 0) a = (i / 21) % 2 ? 255 : 0;
    v[static_cast<size_t>(i)] = (opaque ? 255 : a) << 24 | rgb;
  }
  return v;
}

struct Case {
  const char* name;
  int texW, texH;
  // `src` is in texels of the picture; `dst` is in frame pixels and may start below 0 or end past
  // the frame.
  SDL_Rect src, dst;
  Stretch::Mode mode;
  SDL_Color tint;
};

const Case kCases[] = {
    {"larger, opaque", 23, 17, {0, 0, 23, 17}, {5, 4, 61, 40}, Stretch::Mode::kCopy, {255, 255, 255, 255}},
    {"smaller, opaque", 90, 70, {3, 2, 80, 66}, {10, 7, 33, 29}, Stretch::Mode::kCopy, {255, 255, 255, 255}},
    {"larger, blended", 23, 17, {2, 1, 19, 15}, {4, 3, 77, 50}, Stretch::Mode::kOver, {255, 255, 255, 255}},
    {"smaller, blended", 90, 70, {0, 0, 90, 70}, {1, 2, 41, 37}, Stretch::Mode::kOver, {255, 255, 255, 255}},
    {"past the frame's corner", 40, 30, {0, 0, 40, 30}, {-13, -9, 71, 44}, Stretch::Mode::kOver, {255, 255, 255, 255}},
    {"past the frame's far side", 40, 30, {5, 5, 30, 20}, {60, 30, 60, 45}, Stretch::Mode::kCopy, {255, 255, 255, 255}},
    {"tinted", 31, 19, {0, 0, 31, 19}, {3, 3, 70, 41}, Stretch::Mode::kTinted, {240, 220, 212, 255}},
    {"faded", 31, 19, {0, 0, 31, 19}, {3, 3, 50, 50}, Stretch::Mode::kTinted, {255, 255, 255, 153}},
    {"tinted and faded, smaller", 80, 60, {0, 0, 80, 60}, {0, 0, 37, 23}, Stretch::Mode::kTinted, {43, 31, 26, 230}},
    {"one texel wide", 9, 9, {4, 0, 1, 9}, {10, 10, 30, 20}, Stretch::Mode::kOver, {255, 255, 255, 255}},
    {"one row high", 9, 9, {0, 4, 9, 1}, {10, 10, 30, 20}, Stretch::Mode::kOver, {255, 255, 255, 255}},
    {"only taller", 12, 12, {0, 0, 12, 12}, {10, 10, 12, 31}, Stretch::Mode::kOver, {255, 255, 255, 255}},
};

struct Picture {
  std::vector<uint32_t> pixels;
  int w, h;
  // The result points into `pixels` and at `alpha`, so both must outlive the draw. The pitch is in
  // bytes, four to a pixel.
  Stretch::Source Source(const SDL_Rect& rect, const AlphaMap* alpha = nullptr) const {
    return {pixels.data(), w * 4, rect, alpha};
  }
};

// Copied pictures get covering pixels only; the blended and tinted modes get the full mix of
// alphas.
Picture PictureFor(const Case& c, unsigned seed) {
  return {Pixels(c.texW * c.texH, seed, c.mode == Stretch::Mode::kCopy), c.texW, c.texH};
}

// The casts come before the shifts because an 8-bit channel promotes to int, which 255 << 24 would
// overflow. {240, 220, 212, 255} gives 0xFFF0DCD4.
uint32_t Argb(SDL_Color c) {
  return static_cast<uint32_t>(c.a) << 24 | static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
}

// The frame SDL's software renderer draws.
std::vector<uint32_t> SdlDraws(const Case& c, const Picture& p, const std::vector<uint32_t>& frame) {
  // The surface borrows this copy's memory, so SDL draws straight into the vector that is returned
  // and the caller's frame stays as it was.
  std::vector<uint32_t> out = frame;
  SurfacePtr target(
      SDL_CreateRGBSurfaceWithFormatFrom(out.data(), kFrameW, kFrameH, 32, kFrameW * 4, SDL_PIXELFORMAT_ARGB8888));
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target.get());
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, p.w, p.h);
  SDL_UpdateTexture(t, nullptr, p.pixels.data(), p.w * 4);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  // Tinting has no blend mode of its own in SDL: it is ordinary blending with the colour and alpha
  // mods below. An all-255 tint leaves the texels unchanged.
  SDL_SetTextureBlendMode(t, c.mode == Stretch::Mode::kCopy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
  SDL_SetTextureAlphaMod(t, c.tint.a);
  SDL_RenderCopy(r, t, &c.src, &c.dst);
  // SDL batches render commands, so without the flush the pixels might not be in `out` yet.
  SDL_RenderFlush(r);
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  return out;
}

SDL_Rect InFrame(const SDL_Rect& dst) {
  // The part of `dst` that can be seen: {-13, -9, 71, 44} becomes {0, 0, 58, 35}. Stretch gets
  // this beside the full `dst`, which still sets the scale.
  SDL_Rect frame{0, 0, kFrameW, kFrameH}, part{};
  SDL_IntersectRect(&dst, &frame, &part);
  return part;
}

int Differ(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int n = 0;
  // Walks the length of `a`, so `b` must be at least as long.
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}

TEST(Stretch, DrawsWhatSdlsSoftwareRendererDraws) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Picture p = PictureFor(c, 7);
    std::vector<uint32_t> frame = Pixels(kFrameW * kFrameH, 11, true), ours = frame;
    std::vector<uint32_t> sdl = SdlDraws(c, p, frame);
    Stretch stretch;
    stretch.Draw(p.Source(c.src), c.dst, InFrame(c.dst), ours.data(), kFrameW * 4, c.mode, Argb(c.tint));
    EXPECT_EQ(Differ(ours, sdl), 0);
    // Two untouched frames would also agree; this shows that SDL's draw changed the frame.
    EXPECT_NE(Differ(frame, sdl), 0) << "the case draws something";
  }
}

TEST(Stretch, DrawsWhatSdlDrawsAtEverySizeAndScale) {
  // Pictures from one texel up, shrunk and grown on each side by the steps a zoom takes and
  // more, each texel's sums shared by the pixels beside it.
  const int sides[] = {1, 2, 3, 5, 8, 13, 40};
  // Scale factors in thousandths keep the sizes in whole numbers: 13 texels at 1410 give 18330 /
  // 1000 = 18 pixels.
  const int thousandths[] = {480, 740, 870, 1000, 1150, 1410, 2300};
  int drawn = 0;
  for (int w : sides) {
    for (int h : {1, 3, 13}) {
      for (int kx : thousandths) {
        for (int ky : {740, 1150}) {
          for (Stretch::Mode mode : {Stretch::Mode::kCopy, Stretch::Mode::kOver}) {
            // The floor of 1 keeps tiny pictures drawable: one texel at 480 would otherwise round
            // down to a width of 0.
            Case c{"", w, h, {0, 0, w, h}, {2, 1, std::max(1, w * kx / 1000), std::max(1, h * ky / 1000)}, mode,
                   {255, 255, 255, 255}};
            // The whole `dst` is passed as the area to draw, so it must lie inside the frame. The
            // widest, 40 texels at 2300, ends at 2 + 92 = 94 and still fits in 97.
            if (c.dst.x + c.dst.w > kFrameW || c.dst.y + c.dst.h > kFrameH) continue;
            SCOPED_TRACE(testing::Message() << w << "x" << h << " to " << c.dst.w << "x" << c.dst.h
                                            << (mode == Stretch::Mode::kCopy ? " opaque" : " blended"));
            Picture p = PictureFor(c, static_cast<unsigned>(w * 31 + h));
            std::vector<uint32_t> frame = Pixels(kFrameW * kFrameH, 13, true), ours = frame;
            Stretch stretch;
            stretch.Draw(p.Source(c.src), c.dst, c.dst, ours.data(), kFrameW * 4, c.mode);
            EXPECT_EQ(Differ(ours, SdlDraws(c, p, frame)), 0);
            ++drawn;
          }
        }
      }
    }
  }
  // Shows that the loops did their work: 7 widths, 3 heights, 7 x 2 scales and 2 modes make 588
  // draws.
  EXPECT_GT(drawn, 400);
}

TEST(Stretch, AMappedPictureNearItsSizeDrawsWhatSdlDraws) {
  // A backdrop's shape, clear above an edge with see-through pixels along it and opaque
  // below, the edge a block lower from one block column to the next, drawn at the scales of a
  // zoom: rows cut into spans that each sample their own texels.
  const int w = 190, h = 150;
  Picture p{Pixels(w * h, 17), w, h};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The edge steps through rows 20, 34 and 48 and then starts over. The six rows around it, 17
      // to 22 for the first, keep their random alpha.
      int edge = 20 + (x / AlphaMap::kBlock) % 3 * 14;
      uint32_t& px = p.pixels[static_cast<size_t>(y) * w + x];
      if (y < edge - 3) px &= 0x00FFFFFFu;
      else if (y >= edge + 3) px |= 0xFF000000u;
    }
  }
  AlphaMap map;
  // The map is built from the finished pixels; edits made after this would leave it describing
  // another picture.
  map.Build(p.pixels.data(), w * 4, w, h);
  for (int k : {870, 930, 1000, 1070, 1150}) {
    // The negative origin makes the clip start inside the picture, and at each scale the frame is
    // still covered and shows all three edge heights.
    SDL_Rect dst{-7, -5, w * k / 1000, h * k / 1000};
    Case c{"", w, h, {0, 0, w, h}, dst, Stretch::Mode::kOver, {255, 255, 255, 255}};
    SCOPED_TRACE(k);
    std::vector<uint32_t> frame = Pixels(kFrameW * kFrameH, 19, true), ours = frame;
    Stretch stretch;
    stretch.Draw(p.Source(c.src, &map), dst, InFrame(dst), ours.data(), kFrameW * 4, c.mode);
    EXPECT_EQ(Differ(ours, SdlDraws(c, p, frame)), 0);
  }
}

TEST(Stretch, APieceOfADrawIsThatPieceOfTheWholeDraw) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Picture p = PictureFor(c, 5);
    std::vector<uint32_t> frame = Pixels(kFrameW * kFrameH, 3, true), whole = frame, pieces = frame;
    SDL_Rect part = InFrame(c.dst);
    Stretch stretch;
    stretch.Draw(p.Source(c.src), c.dst, part, whole.data(), kFrameW * 4, c.mode, Argb(c.tint));
    // Four pieces cut at odd places, drawn in another order.
    int mx = part.x + part.w / 3, my = part.y + part.h * 2 / 3;
    // The four rectangles meet without gap or overlap, which matters because a pixel blended twice
    // would come out different. For a part of {5, 4, 61, 40} the cuts fall at x 25 and y 30.
    SDL_Rect quarters[4] = {{mx, my, part.x + part.w - mx, part.y + part.h - my},
                            {part.x, part.y, mx - part.x, my - part.y},
                            {mx, part.y, part.x + part.w - mx, my - part.y},
                            {part.x, my, mx - part.x, part.y + part.h - my}};
    // Each piece passes the full `c.dst`, so its pixels sample the same texels as in the whole
    // draw; only the clip changes.
    for (const SDL_Rect& q : quarters) stretch.Draw(p.Source(c.src), c.dst, q, pieces.data(), kFrameW * 4, c.mode, Argb(c.tint));
    EXPECT_EQ(Differ(whole, pieces), 0);
  }
}

TEST(Stretch, TheAlphaMapSparesOnlyClearPixels) {
  // A picture clear but for a few blocks, drawn larger and smaller, with and without its map.
  const int w = 300, h = 260;
  // The clear texels are white rather than black, so any colour they lend to a neighbour through
  // filtering would show if one path left it out.
  Picture p{std::vector<uint32_t>(static_cast<size_t>(w) * h, 0x00FFFFFFu), w, h};
  std::vector<uint32_t> shown = Pixels(w * h, 9);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((x / 40 + y / 50) % 3 == 0) p.pixels[static_cast<size_t>(y) * w + x] = shown[static_cast<size_t>(y) * w + x];
  AlphaMap map;
  // Built after the shown blocks are copied in, so the map knows about them.
  map.Build(p.pixels.data(), w * 4, w, h);
  for (SDL_Rect dst : {SDL_Rect{-20, -10, 150, 90}, SDL_Rect{2, 3, 60, 50}}) {
    std::vector<uint32_t> frame = Pixels(kFrameW * kFrameH, 4, true), plain = frame, mapped = frame;
    Stretch stretch;
    SDL_Rect src{0, 0, w, h};
    stretch.Draw(p.Source(src), dst, InFrame(dst), plain.data(), kFrameW * 4, Stretch::Mode::kOver);
    stretch.Draw(p.Source(src, &map), dst, InFrame(dst), mapped.data(), kFrameW * 4, Stretch::Mode::kOver);
    EXPECT_EQ(Differ(plain, mapped), 0);
    // Without this, a picture drawn as wholly clear would pass the comparison above.
    EXPECT_NE(Differ(frame, plain), 0);
  }
}

TEST(Stretch, ThePixelsWithinATexelRectSampleItAlone) {
  // Two pictures alike inside `texels` and unlike outside draw those pixels alike.
  struct Within {
    const char* name;
    // `texels` is in picture coordinates, not relative to `src`: the copying loop below indexes
    // the picture with it directly.
    SDL_Rect src, dst, texels;
  };
  const Within cases[] = {{"larger", {0, 0, 40, 30}, {-10, 3, 90, 55}, {6, 4, 20, 17}},
                          {"smaller", {2, 2, 80, 60}, {5, 5, 35, 29}, {10, 12, 40, 30}},
                          {"reaching the picture's edges", {0, 0, 40, 30}, {3, 3, 70, 50}, {0, 0, 40, 12}}};
  for (const Within& c : cases) {
    SCOPED_TRACE(c.name);
    // Different seeds make the two pictures unlike in both colour and alpha until the texels
    // inside the rectangle are copied across.
    Picture a{Pixels(90 * 70, 21), 90, 70}, b{Pixels(90 * 70, 22), 90, 70};
    for (int y = c.texels.y; y < c.texels.y + c.texels.h; ++y)
      for (int x = c.texels.x; x < c.texels.x + c.texels.w; ++x) b.pixels[static_cast<size_t>(y) * 90 + x] = a.pixels[static_cast<size_t>(y) * 90 + x];
    SDL_Rect part = InFrame(c.dst);
    // The answer is in frame pixels: those whose samples all come from `texels`, neighbours used
    // by the filter included.
    SDL_Rect inside = Stretch::Within(c.src, c.dst, part, c.texels);
    ASSERT_GT(inside.w * inside.h, 0);
    SDL_Rect kept;
    // Intersecting with `part` must change nothing, which proves that `inside` lies wholly within
    // the drawn area.
    ASSERT_TRUE(SDL_IntersectRect(&inside, &part, &kept) && SDL_RectEquals(&kept, &inside));
    std::vector<uint32_t> frame = Pixels(kFrameW * kFrameH, 8, true), fromA = frame, fromB = frame;
    Stretch stretch;
    stretch.Draw(a.Source(c.src), c.dst, part, fromA.data(), kFrameW * 4, Stretch::Mode::kOver);
    stretch.Draw(b.Source(c.src), c.dst, part, fromB.data(), kFrameW * 4, Stretch::Mode::kOver);
    int differ = 0, differOutside = 0;
    for (int y = part.y; y < part.y + part.h; ++y) {
      for (int x = part.x; x < part.x + part.w; ++x) {
        bool same = fromA[static_cast<size_t>(y) * kFrameW + x] == fromB[static_cast<size_t>(y) * kFrameW + x];
        // The conditional picks which counter to raise, so one pass sorts the differences into
        // those inside the rectangle and those outside.
        SDL_Point p{x, y};
        (SDL_PointInRect(&p, &inside) ? differ : differOutside) += !same;
      }
    }
    EXPECT_EQ(differ, 0);
    // Proves that the pictures really do draw differently elsewhere, so the zero above means
    // something.
    EXPECT_GT(differOutside, 0);
  }
}

TEST(Blend, TintedGivesWhatSdlsBlitterGivesAndItsScalarFormAtEveryLength) {
  // An odd width leaves a remainder after any even-sized group of pixels, so row ends are compared
  // too.
  const int w = 67, h = 5;
  const SDL_Color tints[] = {{240, 220, 212, 255}, {255, 255, 255, 153}, {43, 31, 26, 230}, {0, 128, 255, 0}};
  for (SDL_Color tint : tints) {
    SCOPED_TRACE(Argb(tint));
    // `ours` is copied before the blit, since SDL blends into `dst` in place. This destination
    // also holds clear and half-clear pixels, unlike the frames of the Stretch tests.
    std::vector<uint32_t> src = Pixels(w * h, 1), dst = Pixels(w * h, 2), ours = dst;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(src.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr d(SDL_CreateRGBSurfaceWithFormatFrom(dst.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(s && d);
    SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(s.get(), tint.r, tint.g, tint.b);
    SDL_SetSurfaceAlphaMod(s.get(), tint.a);
    ASSERT_EQ(SDL_BlitSurface(s.get(), nullptr, d.get(), nullptr), 0);
    for (int y = 0; y < h; ++y) blend::Tinted(ours.data() + y * w, src.data() + y * w, w, Argb(tint));
    EXPECT_EQ(Differ(ours, dst), 0);
    // Short rows from empty to 19 pixels cover the leftovers of any grouping up to 16, with the
    // scalar form as the reference.
    for (int n = 0; n <= 19; ++n) {
      std::vector<uint32_t> a = Pixels(n, 40 + n), b = a;
      blend::Tinted(a.data(), src.data(), n, Argb(tint));
      blend::TintedScalar(b.data(), src.data(), n, Argb(tint));
      EXPECT_EQ(a, b) << n;
    }
  }
}

}  // namespace
