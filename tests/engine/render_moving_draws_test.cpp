// Draws that change a little every frame on the software renderer: a picture moving by
// fractions of a pixel keeps its one shown copy and meets its neighbour without a seam, and a
// picture whose tint changes every frame is drawn from its drawer's tinted copy, looking as the
// direct draw does.
#include <cmath>

#include "engine/render/RenderContext.hpp"
#include "engine/render/ShownCopies.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/render/TintedCopy.hpp"
#include "render_fixture.hpp"

using namespace eng;

namespace {

SurfacePtr Solid(int w, int h, Uint32 argb) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(s.get(), nullptr, argb);
  return s;
}

class MovingDrawsTest : public RenderFixture {
 protected:
  static Color Shown(int x, int y) { return RenderSystem::Get().ReadPixel(x, y); }
};

TEST_F(MovingDrawsTest, PicturesMovingByFractionsOfAPixelKeepOneCopyAndMeetWithoutASeam) {
  Texture left(Solid(16, 16, 0xFFFF0000u), nullptr), right(Solid(16, 16, 0xFFFF0000u), nullptr);
  long long before = ShownCopies::totalBytes();
  float x = 10.1f;
  const float w = 30.6f;  // covers 30 or 31 whole pixels, depending on where it lands
  Overlay(0, [&](RenderContext& ctx) {
    ctx.FillRect({0, 0, 320, 180}, kBlue);
    ctx.DrawTexture(left, nullptr, {x, 20, w, 20}, Color::White());
    ctx.DrawTexture(right, nullptr, {x + w, 20, w, 20}, Color::White());
  });
  long long withCopies = 0;
  for (int frame = 0; frame < 24; ++frame, x += 0.23f) {
    SCOPED_TRACE(frame);
    RenderSystem::Get().Render();
    int from = static_cast<int>(std::lround(x)), to = static_cast<int>(std::lround(x + 2 * w));
    for (int column = from; column < to; ++column) ASSERT_TRUE(SameColor(Shown(column, 30), kRed)) << "column " << column;
    EXPECT_TRUE(SameColor(Shown(to, 30), kBlue));
    if (frame == 3) withCopies = ShownCopies::totalBytes();
  }
  EXPECT_EQ(withCopies, before + 2 * 4ll * 31 * 20) << "one copy each, at the larger whole size";
  EXPECT_EQ(ShownCopies::totalBytes(), withCopies) << "moving on makes no new copies";
}

TEST_F(MovingDrawsTest, APictureWhoseTintChangesEveryFrameIsDrawnFromItsTintedCopy) {
  struct Case {
    const char* name;
    Uint32 argb;  // the picture
    float alpha;  // of the picture's pixels
  };
  const Case cases[] = {{"opaque", 0xFFFFFFFFu, 1}, {"translucent", 0x80FFFFFFu, 128 / 255.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Texture picture(Solid(16, 16, c.argb), nullptr);
    TintedCopy tinted;
    long long before = ShownCopies::totalBytes();
    Color tint{1, 0.5f, 0, 0.8f};
    Overlay(0, [&](RenderContext& ctx) {
      ctx.FillRect({0, 0, 320, 180}, kBlue);
      ctx.SetTintedCopy(&tinted);
      ctx.DrawTexture(picture, nullptr, {100.3f, 50.2f, 64.4f, 40.5f}, tint);
      ctx.SetTintedCopy(nullptr);
    });
    for (int frame = 0; frame < 12; ++frame) {
      SCOPED_TRACE(frame);
      tint.g = 0.5f + 0.04f * static_cast<float>(frame);
      tint.a = 0.8f - 0.05f * static_cast<float>(frame);
      RenderSystem::Get().Render();
      float a = tint.a * c.alpha;
      EXPECT_TRUE(SameColor(Shown(130, 70), {a * tint.r, a * tint.g, 1 - a, 1}, 0.02f));
      EXPECT_TRUE(SameColor(Shown(99, 70), kBlue));
    }
    EXPECT_EQ(ShownCopies::totalBytes(), before + 4ll * 65 * 41) << "only the untinted copy, not one per tint";
    RenderSystem::Get().RemoveOverlay(overlays.back());
    overlays.pop_back();
  }
}

TEST_F(MovingDrawsTest, ASpriteWhoseColourKeepsChangingLooksAsItsColourSays) {
  Resource("Test/white.svg", Square("#ffffff"));
  auto* sprite = World::Get().CreateObject("fading")->AddComponent<SpriteRenderer>();
  sprite->sprite = "Test/white";
  sprite->size = {3, 2};
  for (int frame = 0; frame < 40; ++frame) {
    SCOPED_TRACE(frame);
    float t = static_cast<float>(frame) / 40;
    sprite->color = {1 - t, 0.5f, t, 1 - 0.5f * t};
    Color c = sprite->color;
    EXPECT_TRUE(SameColor(Pixel(160, 90), {c.r * c.a, c.g * c.a, c.b * c.a, 1}, 0.02f));
  }
  sprite->color = kRed;  // a colour that stays: the drawer lets go of its copy after a while
  for (int frame = 0; frame < 40; ++frame) EXPECT_TRUE(SameColor(Pixel(160, 90), kRed));
}

}  // namespace
