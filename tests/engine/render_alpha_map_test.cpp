// A picture's blocks sorted into clear, opaque and see-through: a draw cut along them leaves the
// clear parts out, copies the opaque ones and blends the rest, and the frame looks the same.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/AlphaMap.hpp"
#include "engine/render/RenderContext.hpp"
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

class AlphaMapDrawTest : public RenderFixture {};

TEST_F(AlphaMapDrawTest, ALargePictureDrawnInPiecesLooksAsDrawnWhole) {
  // Large enough to be mapped, so it reaches past the bottom; drawn 1:1, so the texture is its
  // own copy. Below the opaque row of blocks it is all see-through.
  Texture picture(Bands(256, 256), nullptr);
  camera->backgroundColor = kBlue;
  int id = RenderSystem::Get().AddOverlay(0, [&](RenderContext& ctx) {
    ctx.DrawTexture(picture, nullptr, {10, 10, 256, 256}, Color::White());
  });
  Pixel(0, 0);
  EXPECT_TRUE(SameColor(Pixel(20, 20), kBlue));                        // clear: left out
  EXPECT_TRUE(SameColor(Pixel(20, 10 + B + 5), kRed));                 // opaque: copied
  EXPECT_TRUE(SameColor(Pixel(10 + B + 5, 10 + B + 5), kBlue));        // the clear notch
  EXPECT_TRUE(SameColor(Pixel(20, 10 + 2 * B + 5), {0.5f, 0, 0.5f, 1}, 0.02f));  // blended
  const DrawCounts& c = RenderSystem::Get().countsLastFrame();
  EXPECT_EQ(c.scaled, 0);
  EXPECT_EQ(c.blended, 256 * (180 - 10 - 2 * B));
  EXPECT_EQ(c.opaque, 320 * 180 + (256 - B) * B);  // the clear, then the opaque pieces
  RenderSystem::Get().RemoveOverlay(id);
}

}  // namespace
