// A picture's blocks sorted into clear, opaque and see-through: a draw cut along them leaves the
// clear parts out, copies the opaque ones and blends the rest, and the frame looks the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/render/AlphaMap.hpp"
#include "engine/render/RenderContext.hpp"
#include "engine/render/ShownCopies.hpp"
#include "engine/render/Texture.hpp"
#include "render_fixture.hpp"

using namespace eng;

namespace {

constexpr int B = AlphaMap::kBlock;

// Rows of blocks, top down: clear, opaque, half see-through; a clear notch in the opaque row.
SurfacePtr Bands(int w, int h) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      int band = y / B;
      Uint32 a = band == 0 ? 0 : (band == 1 ? (x >= B && x < 2 * B ? 0 : 255) : 128);  // (all below: 128)
      row[x] = a << 24 | 0x00FF0000u;
    }
  }
  return s;
}

long long Area(const std::vector<AlphaMap::Piece>& pieces, bool opaque) {
  long long a = 0;
  for (const auto& p : pieces)
    if (p.opaque == opaque) a += static_cast<long long>(p.rect.w) * p.rect.h;
  return a;
}

TEST(AlphaMap, PiecesLeaveOutTheClearCopyTheOpaqueAndBlendTheRest) {
  SurfacePtr s = Bands(4 * B, 3 * B);
  AlphaMap map;
  map.Build(s->pixels, s->pitch, s->w, s->h);
  struct Case {
    const char* name;
    SDL_Rect src;
    long long opaque, blended;
    size_t pieces;
  };
  const Case cases[] = {
      {"whole", {0, 0, 4 * B, 3 * B}, 3 * B * B, 4 * B * B, 3},  // opaque left of the notch, right of it; one band
      {"cut inside blocks", {B / 2, B / 2, 3 * B, 2 * B}, (B / 2) * B + (3 * B / 2) * B, 3 * B * (B / 2), 3},
      {"only the clear row", {0, 0, 4 * B, B}, 0, 0, 0},
      {"past the picture", {3 * B, 2 * B, 2 * B, 2 * B}, 0, B * B, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<AlphaMap::Piece> pieces;
    map.Split(c.src, pieces);
    EXPECT_EQ(Area(pieces, true), c.opaque);
    EXPECT_EQ(Area(pieces, false), c.blended);
    EXPECT_EQ(pieces.size(), c.pieces);
    for (const auto& p : pieces) {
      SDL_Rect inside;
      EXPECT_TRUE(SDL_IntersectRect(&p.rect, &c.src, &inside) && SDL_RectEquals(&inside, &p.rect));
    }
  }
}

TEST(AlphaMap, RowsWithTheSameRunsAreOnePieceAndTooManyPiecesAreOneBlend) {
  // Opaque and clear columns, alternating: one tall piece per opaque column.
  int w = 8 * B, h = 4 * B;
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) row[x] = (x / B) % 2 ? 0u : 0xFF00FF00u;
  }
  AlphaMap map;
  map.Build(s->pixels, s->pitch, w, h);
  std::vector<AlphaMap::Piece> pieces;
  map.Split({0, 0, w, h}, pieces);
  ASSERT_EQ(pieces.size(), 4u);
  for (const auto& p : pieces) EXPECT_TRUE(p.opaque && p.rect.h == h && p.rect.w == B);
  pieces.clear();
  map.Split({0, 0, w, h}, pieces, 3);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_FALSE(pieces[0].opaque);
  SDL_Rect whole{0, 0, w, h};
  EXPECT_TRUE(SDL_RectEquals(&pieces[0].rect, &whole));
}

// One row of runs, left to right: (kind, pixels) with a kind's own alpha (partly: 100).
struct KindRun {
  AlphaMap::Kind kind;
  int n;
  bool operator==(const KindRun&) const = default;
};

SurfacePtr Row(const std::vector<KindRun>& runs) {
  int w = 0;
  for (const KindRun& r : runs) w += r.n;
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, 1, 32, SDL_PIXELFORMAT_ARGB8888));
  auto* px = static_cast<Uint32*>(s->pixels);
  for (const KindRun& r : runs)
    for (int i = 0; i < r.n; ++i)
      *px++ = (r.kind == AlphaMap::kClear ? 0u : (r.kind == AlphaMap::kOpaque ? 255u : 100u)) << 24 | 0x123456u;
  return s;
}

TEST(AlphaMap, RunsFollowARowToThePixelAndShortOnesAreBlended) {
  constexpr auto C = AlphaMap::kClear, O = AlphaMap::kOpaque, P = AlphaMap::kPartial;
  constexpr int M = AlphaMap::kMinRun;
  struct Case {
    const char* name;
    std::vector<KindRun> row;
    int x0, x1;
    std::vector<KindRun> want;
  };
  const Case cases[] = {
      {"long runs", {{C, 40}, {O, 50}, {P, 3}, {C, M}}, 0, 40 + 50 + 3 + M, {{C, 40}, {O, 50}, {P, 3}, {C, M}}},
      {"short ones join the blend",
       {{O, 40}, {C, M - 1}, {P, 2}, {O, 3}, {O, 30}},
       0,
       40 + M + 34,
       {{O, 40}, {P, M + 1}, {O, 33}}},
      {"a short first run", {{C, 2}, {O, 60}}, 0, 62, {{P, 2}, {O, 60}}},
      {"cut inside runs", {{C, 40}, {O, 50}, {P, 30}}, 10, 100, {{C, 30}, {O, 50}, {P, 10}}},
      {"inside one run", {{C, 40}, {O, 50}}, 45, 60, {{O, 15}}},
      {"nothing", {{C, 40}, {O, 50}}, 30, 30, {}},
      {"a row shorter than a run", {{O, M - 1}}, 0, M - 1, {{P, M - 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SurfacePtr s = Row(c.row);
    AlphaMap map;
    map.Build(s->pixels, s->pitch, s->w, s->h);
    std::vector<KindRun> got;
    int next = c.x0;
    map.ForRuns(0, c.x0, c.x1, [&](int x, int n, AlphaMap::Kind kind) {
      EXPECT_EQ(x, next);
      next = x + n;
      got.push_back({kind, n});
    });
    EXPECT_EQ(got, c.want);
  }
}

class AlphaMapDrawTest : public RenderFixture {};

// Runs of every kind and of every length from 1 to 60 in each row, colours at random.
SurfacePtr Mixed(int w, int h, unsigned seed) {
  std::mt19937 rng(seed);
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w;) {
      uint32_t pick = rng() % 3;
      for (int n = 1 + static_cast<int>(rng() % 60); n > 0 && x < w; --n, ++x) {
        uint32_t a = pick == 0 ? 0 : (pick == 1 ? 255 : 1 + rng() % 254);
        row[x] = a << 24 | (rng() & 0xFFFFFF);
      }
    }
  }
  return s;
}

TEST_F(AlphaMapDrawTest, APictureDrawnByItsRunsGivesWhatSdlsBlitterGives) {
  // A large picture drawn 1:1 is its own copy, cut in pieces along its map; a small one drawn
  // mirrored comes from a mirrored copy (after a few frames), blended whole along its runs.
  struct Case {
    const char* name;
    SDL_Rect at;
    SDL_Rect clip;  // empty: none
    bool mirrored;
  };
  const Case cases[] = {
      {"inside the frame", {10, 5, 280, 260}, {}, false},
      {"past every edge", {-37, -41, 400, 270}, {}, false},
      {"clipped", {-5, -9, 300, 260}, {23, 17, 201, 121}, false},
      {"small, from a mirrored copy", {30, 20, 150, 100}, {}, true},
      {"small, from a mirrored copy, past an edge and clipped", {250, -30, 150, 100}, {0, 0, 290, 180}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SurfacePtr noise = Mixed(kWidth, kHeight, 1);
    for (int i = 0; i < kWidth * kHeight; ++i) static_cast<Uint32*>(noise->pixels)[i] |= 0xFF000000u;
    Texture plain(std::move(noise), nullptr);  // opaque below, so every pixel shows what was under it
    Texture picture(Mixed(c.at.w, c.at.h, 2), nullptr);
    long long copies = ShownCopies::totalBytes();
    int id = RenderSystem::Get().AddOverlay(0, [&](RenderContext& ctx) {
      ctx.DrawTexture(plain, nullptr, {0, 0, kWidth, kHeight}, Color::White());
      if (c.clip.w > 0)
        ctx.PushClip({static_cast<float>(c.clip.x), static_cast<float>(c.clip.y), static_cast<float>(c.clip.w),
                      static_cast<float>(c.clip.h)});
      ctx.DrawTexture(
          picture, nullptr,
          {static_cast<float>(c.at.x), static_cast<float>(c.at.y), static_cast<float>(c.at.w), static_cast<float>(c.at.h)},
          Color::White(), 0, nullptr, c.mirrored);
      if (c.clip.w > 0) ctx.PopClip();
    });
    for (int frame = 0; frame < 4; ++frame) RenderSystem::Get().Render();
    if (c.mirrored) EXPECT_EQ(ShownCopies::totalBytes(), copies + 4ll * c.at.w * c.at.h) << "drawn from its copy";
    else EXPECT_NE(picture.alpha(), nullptr) << "large enough to be mapped";
    SDL_Rect seen{0, 0, kWidth, kHeight}, shown;
    if (c.clip.w > 0) seen = c.clip;
    ASSERT_TRUE(SDL_IntersectRect(&c.at, &seen, &shown));
    EXPECT_LT(RenderSystem::Get().countsLastFrame().blended, 3ll * shown.w * shown.h / 4)
        << "the long clear and opaque runs not blended";
    std::string error;
    SurfacePtr got = RenderSystem::Get().Capture(error);
    ASSERT_TRUE(got) << error;
    RenderSystem::Get().RemoveOverlay(id);

    SurfacePtr want = Mixed(kWidth, kHeight, 1), from = Mixed(c.at.w, c.at.h, 2);
    for (int i = 0; i < kWidth * kHeight; ++i) static_cast<Uint32*>(want->pixels)[i] |= 0xFF000000u;
    for (int y = 0; c.mirrored && y < from->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(from->pixels) + y * from->pitch);
      std::reverse(row, row + from->w);
    }
    SDL_SetSurfaceBlendMode(from.get(), SDL_BLENDMODE_BLEND);
    if (c.clip.w > 0) SDL_SetClipRect(want.get(), &c.clip);
    SDL_Rect at = c.at;
    ASSERT_EQ(SDL_BlitSurface(from.get(), nullptr, want.get(), &at), 0);
    int differ = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        Uint32 g = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(got->pixels) + y * got->pitch)[x];
        Uint32 w = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(want->pixels) + y * want->pitch)[x];
        differ += (g & 0xFFFFFF) != (w & 0xFFFFFF);
      }
    EXPECT_EQ(differ, 0);
  }
}

TEST_F(AlphaMapDrawTest, ALargePictureDrawnInPiecesLooksAsDrawnWhole) {
  // Large enough to be mapped, so it reaches past the bottom; drawn 1:1, so the texture is its
  // own copy. Below the opaque row of blocks it is all see-through.
  Texture picture(Bands(256, 256), nullptr);
  camera->backgroundColor = kBlue;
  int id = RenderSystem::Get().AddOverlay(0, [&](RenderContext& ctx) {
    ctx.DrawTexture(picture, nullptr, {10, 10, 256, 256}, Color::White());
  });
  Pixel(0, 0);
  EXPECT_TRUE(SameColor(Pixel(20, 20), kBlue));                                  // clear: left out
  EXPECT_TRUE(SameColor(Pixel(20, 10 + B + 5), kRed));                           // opaque: copied
  EXPECT_TRUE(SameColor(Pixel(10 + B + 5, 10 + B + 5), kBlue));                  // the clear notch
  EXPECT_TRUE(SameColor(Pixel(20, 10 + 2 * B + 5), {0.5f, 0, 0.5f, 1}, 0.02f));  // blended
  const DrawCounts& c = RenderSystem::Get().countsLastFrame();
  EXPECT_EQ(c.scaled, 0);
  EXPECT_EQ(c.blended, 256 * (180 - 10 - 2 * B));
  EXPECT_EQ(c.opaque, 320 * 180 + (256 - B) * B);  // the clear, then the opaque pieces
  RenderSystem::Get().RemoveOverlay(id);
}

}  // namespace
