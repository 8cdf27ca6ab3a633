// The world pass on the software renderer leaves out what a later opaque picture covers: the
// frame looks as if everything were drawn, with fewer draws, and a picture needing a new
// raster mid-frame does not lose the draws held back before it.
#include <string>

#include "engine/render/SpriteRenderer.hpp"
#include "render_fixture.hpp"

using namespace eng;

namespace {

class CoveredDrawsTest : public RenderFixture {
 protected:
  // A sprite of `picture` with its size in world units, centred at `at`, drawn in `order`.
  SpriteRenderer* Place(const std::string& picture, Vec2 size, Vec2 at, int order, Color tint = Color::White()) {
    auto* r = World::Get().CreateObject("sprite" + std::to_string(++placed))->AddComponent<SpriteRenderer>();
    r->sprite = picture;
    r->size = size;
    r->color = tint;
    r->sortingOrder = order;
    r->transform().setPosition({at.x, at.y, 0});
    return r;
  }
  int placed = 0;
};

TEST_F(CoveredDrawsTest, WhatALaterOpaquePictureCoversIsLeftOutAndTheFrameLooksTheSame) {
  Resource("Test/red.svg", Square("#ff0000"));
  Resource("Test/green.svg", Square("#00ff00"));
  Resource("Test/white.svg", Square("#ffffff"));
  camera->backgroundColor = kBlue;
  struct Case {
    const char* name;
    float groundHeight;  // world units from the bottom of the view (10 high)
    long draws;          // once every picture is drawn from its copy
  };
  // Half: the clear's and the translucent sheet's top halves, the ground and the glass.
  // Whole: only the ground and the glass; the clear and the sheet are covered.
  const Case cases[] = {{"ground over the lower half", 5, 4}, {"ground over everything", 10, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Clear();
    cameraObject = World::Get().CreateObject("Main Camera");
    camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = kBlue;
    Place("Test/red", {20, 10}, {0, 0}, 0, {1, 1, 1, 0.5f});
    Place("Test/green", {20, c.groundHeight}, {0, -5 + c.groundHeight / 2}, 1);
    Place("Test/white", {2, 2}, {0, 3}, 2, {1, 1, 1, 0.5f});
    for (int frame = 0; frame < 6; ++frame) {
      SCOPED_TRACE(frame);
      RenderSystem::Get().Render();
      bool groundAtTop = c.groundHeight >= 10;
      Color top = groundAtTop ? Color{0, 1, 0, 1} : Color{0.5f, 0, 0.5f, 1};
      EXPECT_TRUE(SameColor(RenderSystem::Get().ReadPixel(20, 10), top));
      EXPECT_TRUE(SameColor(RenderSystem::Get().ReadPixel(300, 170), {0, 1, 0, 1}));
      Color glass = groundAtTop ? Color{0.5f, 1, 0.5f, 1} : Color{0.75f, 0.5f, 0.75f, 1};
      EXPECT_TRUE(SameColor(RenderSystem::Get().ReadPixel(160, 36), glass));
    }
    EXPECT_EQ(RenderSystem::Get().drawsLastFrame(), c.draws);
  }
}

TEST_F(CoveredDrawsTest, APictureAFortiethOfTheScreenIsLeftOutUnderAnOpaqueOneAsLarge) {
  // 2 units of a 10-unit-high view: 36 px a side. Translucent red under opaque green, a step
  // right of it: only what shows is drawn, the clear or the green once at each pixel, the red
  // only where it shows.
  Resource("Test/red.svg", Square("#ff0000"));
  Resource("Test/green.svg", Square("#00ff00"));
  camera->backgroundColor = kBlue;
  Place("Test/red", {2, 2}, {0, 0}, 0, {1, 1, 1, 0.5f});
  Place("Test/green", {2, 2}, {0.5f, 0}, 1);
  for (int frame = 0; frame < 4; ++frame) RenderSystem::Get().Render();
  EXPECT_TRUE(SameColor(RenderSystem::Get().ReadPixel(160 - 16, 90), {0.5f, 0, 0.5f, 1}));  // the red's strip left of the green
  EXPECT_TRUE(SameColor(RenderSystem::Get().ReadPixel(170, 90), {0, 1, 0, 1}));
  const DrawCounts& c = RenderSystem::Get().countsLastFrame();
  EXPECT_EQ(c.scaled, 0);
  EXPECT_EQ(c.blended, 9 * 36);
  EXPECT_EQ(c.opaque, kWidth * kHeight);
}

TEST_F(CoveredDrawsTest, APictureNeedingANewRasterMidFrameKeepsTheDrawsHeldBeforeIt) {
  // One picture at four raster levels, held back as copies; then, in the frame where the first
  // one moves to the right, a fifth level drawn last lets go of the first one's raster (and
  // its copy) in the middle of the frame. Where it lands was blue until then.
  Resource("Test/red.svg", Square("#ff0000"));
  camera->backgroundColor = kBlue;
  SpriteRenderer* first = Place("Test/red", {10, 10}, {-4, 0}, 0);
  for (int i = 0; i < 3; ++i) {
    float side = 0.5f * static_cast<float>(1 << i);
    Place("Test/red", {side, side}, {-6.0f + 3.0f * static_cast<float>(i), -3}, 1 + i);
  }
  for (int frame = 0; frame < 4; ++frame) RenderSystem::Get().Render();
  EXPECT_TRUE(SameColor(RenderSystem::Get().ReadPixel(300, 20), kBlue));
  first->transform().setPosition({4, 0, 0});  // whole pixels: the same copy
  Place("Test/red", {4, 4}, {-5, 3}, 10);
  RenderSystem::Get().Render();
  EXPECT_TRUE(SameColor(RenderSystem::Get().ReadPixel(300, 20), kRed));
  EXPECT_TRUE(SameColor(RenderSystem::Get().ReadPixel(20, 20), kBlue));
}

}  // namespace
