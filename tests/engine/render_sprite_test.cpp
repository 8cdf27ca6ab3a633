// Sprite renderers drawn headless: placement, sorting, tint, transforms, missing pictures,
// rasterisation at the output's density and the shared texture cache.
#include <SDL_image.h>

#include "engine/core/Template.hpp"
#include "engine/render/RasterLevel.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextureCache.hpp"
#include "render_fixture.hpp"

using namespace eng;

namespace {

// Places sprites in the world, draws them without a window and checks the colour of chosen output
// pixels. Resource supplies the picture, Place makes an object that shows it, and Pixel draws and
// reads one spot; Pixel(0, 0) with its result dropped is there just to have a frame drawn. Unless
// a test changes the camera, its centre is at pixel (160, 90) and a world unit is 18 pixels, with
// world y pointing up and screen y down. The caches and the world are shared instances, so tests
// on rasters compare counts or clear objects first.
class SpriteTest : public RenderFixture {
 protected:
  // The World keeps the object, so the returned pointer is only for use while that object lives.
  // Tests set further fields through it before the next frame is drawn.
  SpriteRenderer* Place(const std::string& name, const std::string& sprite, Vec3 at = {}) {
    SceneObject* o = World::Get().CreateObject(name);
    o->transform().setPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    return r;
  }
};

TEST_F(SpriteTest, SquareAtTheCameraCentreFillsItsWorldSize) {
  Resource("Test/red.svg", Square("#ff0000"));
  SpriteRenderer* r = Place("square", "Test/red");
  EXPECT_EQ(r->drawSize(), (Vec2{1, 1}));  // 100 units at 100 per world unit
  // 1 unit = 18 px around the centre (160, 90).
  EXPECT_TRUE(SameColor(Pixel(160, 90), kRed));
  // The square covers x 151 to 169 and y 81 to 99. This point is just inside its corner, and the
  // next two are just outside its left and right edges.
  EXPECT_TRUE(SameColor(Pixel(152, 82), kRed));
  EXPECT_TRUE(SameColor(Pixel(150, 90), kBlack));
  EXPECT_TRUE(SameColor(Pixel(170, 90), kBlack));
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(SpriteTest, CameraPositionAndSizeMoveTheView) {
  Resource("Test/red.svg", Square("#ff0000"));
  Place("square", "Test/red", {3, -1});
  cameraObject->transform().setPosition({3, -1, -10});
  EXPECT_TRUE(SameColor(Pixel(160, 90), kRed));
  cameraObject->transform().setPosition({0, 0, -10});
  // With the camera back at the origin, the square at (3, -1) shows 54 pixels right and 18 pixels
  // below the centre.
  EXPECT_TRUE(SameColor(Pixel(160 + 3 * 18, 90 + 18), kRed));
  // The size is half the view's height in world units: 180 pixels over 20 units is 9 a unit. The
  // square moves to (187, 99) and is 9 pixels wide, so its old place turns black.
  camera->orthographicSize = 10;  // 9 px per unit
  EXPECT_TRUE(SameColor(Pixel(160 + 27, 90 + 9), kRed));
  EXPECT_TRUE(SameColor(Pixel(160 + 54, 90 + 18), kBlack));
}

TEST_F(SpriteTest, SortingLayerThenOrderThenDepthThenHierarchyDecides) {
  Resource("Test/red.svg", Square("#ff0000"));
  Resource("Test/blue.svg", Square("#0000ff"));
  // Each row gives red's layer, order and z, then blue's, then the colour expected on top. In
  // "layer beats order" red has layer 1 and order 0, blue layer 0 and order 5, and red shows. The
  // camera looks from negative z, so z -1 is nearer than 0.
  struct Case {
    const char* what;
    int redLayer, redOrder;
    float redZ;
    int blueLayer, blueOrder;
    float blueZ;
    Color visible;
  };
  // Red is created first, so with everything equal blue (later in the hierarchy) is on top.
  const Case cases[] = {
      {"hierarchy", 0, 0, 0, 0, 0, 0, kBlue},        {"order", 0, 1, 0, 0, 0, 0, kRed},
      {"layer beats order", 1, 0, 0, 0, 5, 0, kRed}, {"nearer z", 0, 0, -1, 0, 0, 0, kRed},
      {"order beats z", 0, 0, -1, 0, 1, 0, kBlue},
  };
  for (const Case& c : cases) {
    SpriteRenderer* red = Place("red", "Test/red", {0, 0, c.redZ});
    SpriteRenderer* blue = Place("blue", "Test/blue", {0, 0, c.blueZ});
    red->sortingLayer = c.redLayer, red->sortingOrder = c.redOrder;
    blue->sortingLayer = c.blueLayer, blue->sortingOrder = c.blueOrder;
    EXPECT_TRUE(SameColor(Pixel(160, 90), c.visible)) << c.what;
    World::Get().Destroy(&red->object());
    World::Get().Destroy(&blue->object());
    // Both squares have to be gone before the next case puts its own pair on the same spot.
    World::Get().EndFrame();
  }
}

TEST_F(SpriteTest, TintMultipliesAndBlends) {
  Resource("Test/white.svg", Square("#ffffff"));
  SpriteRenderer* r = Place("white", "Test/white");
  r->color = {0, 1, 0, 1};
  EXPECT_TRUE(SameColor(Pixel(160, 90), {0, 1, 0, 1}));
  // White at half opacity over the black background gives 0.5 in each channel.
  r->color = {1, 1, 1, 0.5f};
  EXPECT_TRUE(SameColor(Pixel(160, 90), {0.5f, 0.5f, 0.5f, 1}));
  r->color = {1, 1, 1, 0};
  EXPECT_TRUE(SameColor(Pixel(160, 90), kBlack));
}

TEST_F(SpriteTest, RotationScaleAndInactiveObjects) {
  Resource("Test/red.svg", Square("#ff0000"));
  SpriteRenderer* r = Place("bar", "Test/red");
  // The bar reaches 36 pixels left and right of the centre but only 9 up and down, so the two
  // probes 30 pixels away tell lying from standing.
  r->size = {4, 1};  // 72 x 18 px
  EXPECT_TRUE(SameColor(Pixel(160 + 30, 90), kRed));
  EXPECT_TRUE(SameColor(Pixel(160, 90 - 30), kBlack));
  r->transform().setRotation(90);
  EXPECT_TRUE(SameColor(Pixel(160 + 30, 90), kBlack));
  EXPECT_TRUE(SameColor(Pixel(160, 90 - 30), kRed));
  r->transform().setRotation(0);
  // Half the width leaves 18 pixels to each side: 30 is now outside and 15 still inside. The
  // rotation was set back first so that the bar lies flat again.
  r->transform().setLocalScale({0.5f, 1});
  EXPECT_TRUE(SameColor(Pixel(160 + 30, 90), kBlack));
  EXPECT_TRUE(SameColor(Pixel(160 + 15, 90), kRed));
  r->object().SetActive(false);
  EXPECT_TRUE(SameColor(Pixel(160, 90), kBlack));
}

TEST_F(SpriteTest, MissingPictureIsLoggedByNameAndShownAsChecker) {
  SpriteRenderer* r = Place("ghost", "Test/nothing_here");
  EXPECT_TRUE(r->missing());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Test/nothing_here"));
  // The checker covers one world unit: magenta and black cells.
  int magenta = 0;
  // Eight samples across the 18-pixel checker. They are counted rather than checked one by one, so
  // the test does not depend on where the cells begin.
  for (int x = 152; x < 168; x += 2)
    if (SameColor(Pixel(x, 90), {1, 0, 1, 1})) ++magenta;
  EXPECT_GT(magenta, 0);
  // Logged once, not on every frame or load.
  Pixel(0, 0);
  // Asking again, after more frames, must fail quietly: the name may appear in the log just once.
  EXPECT_EQ(SpriteCache::Get().Load("Test/nothing_here"), nullptr);
  EXPECT_EQ(log.Count("Test/nothing_here"), 1u);
}

TEST_F(SpriteTest, BrokenPictureIsLoggedByFile) {
  Resource("Test/broken.svg", "this is not a picture");
  Resource("Test/broken.png", "neither is this");
  // Two files share the name Test/broken, so the extension picks the one to load.
  EXPECT_EQ(SpriteCache::Get().Load("Test/broken.svg"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.svg"));
  EXPECT_EQ(SpriteCache::Get().Load("Test/broken.png"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.png"));
}

TEST_F(SpriteTest, UnsupportedColourNamesAreReported) {
  Resource("Test/named.svg", Square("red"));
  Resource("Test/orange.svg", Square("orange"));
  EXPECT_TRUE(SpriteCache::Get().Load("Test/named"));
  // Checked before the second picture is loaded, since its warning stays in the log from then on.
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "colour"));
  EXPECT_TRUE(SpriteCache::Get().Load("Test/orange"));  // still drawn, in grey
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"orange\""));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "orange.svg"));
}

TEST_F(SpriteTest, VectorPicturesRasteriseAtTheShownScale) {
  Resource("Test/red.svg", Square("#ff0000"));
  auto sprite = SpriteCache::Get().Load("Test/red");
  ASSERT_TRUE(sprite);
  SDL_FRect src;
  int w1 = sprite->TextureAt(RasterLevelFor(1), src).width();
  int w2 = sprite->TextureAt(RasterLevelFor(2), src).width();
  // A 100-unit square takes one pixel a unit at level 1 and two at level 2.
  EXPECT_EQ(w1, 100);
  EXPECT_EQ(w2, 200);
  // The rectangle was filled again by the second call, so it describes the larger raster.
  EXPECT_FLOAT_EQ(src.w, 200);
}

TEST_F(SpriteTest, OutputDensityDoublesTheRaster) {
  Resource("Test/red.svg", Square("#ff0000"));
  SpriteRenderer* r = Place("square", "Test/red");
  SDL_FRect src;
  // A frame has to be drawn first, so that the renderer has picked the raster level for this
  // output.
  Pixel(0, 0);
  int atOne = r->shown()->TextureAt(r->rasterLevel(), src).width();
  Start(2);
  EXPECT_EQ(RenderSystem::Get().outputSize(), (Vec2{640, 360}));
  // The centre is now (320, 180) and the square reaches 18 pixels from it, so this point is inside
  // only if the density was applied.
  EXPECT_TRUE(SameColor(Pixel(320 + 16, 180 + 16), kRed));  // 36 px per unit now
  int atTwo = r->shown()->TextureAt(r->rasterLevel(), src).width();
  // The square is 18 pixels wide on screen; a smaller raster would have to be enlarged.
  EXPECT_GE(atOne, 18);
  EXPECT_EQ(atTwo, 2 * atOne);
}

TEST_F(SpriteTest, BitmapsLoadFromPng) {
  SurfacePtr png(SDL_CreateRGBSurfaceWithFormat(0, 50, 50, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(png.get(), nullptr, SDL_MapRGBA(png->format, 0, 0, 255, 255));
  // Saving the PNG does not make missing folders.
  std::filesystem::create_directories(dir / "assets/resources/Test");
  ASSERT_EQ(IMG_SavePNG(png.get(), (dir / "assets/resources/Test/blue.png").string().c_str()), 0);
  SpriteRenderer* r = Place("png", "Test/blue");
  EXPECT_EQ(r->drawSize(), (Vec2{0.5f, 0.5f}));
  EXPECT_TRUE(SameColor(Pixel(160, 90), kBlue));
  // 50 pixels at 100 a unit is half a unit, or 9 pixels on screen. The picture ends 4.5 pixels
  // from the centre, so 7 is outside.
  EXPECT_TRUE(SameColor(Pixel(160 + 7, 90), kBlack));
}

TEST_F(SpriteTest, RendersShareOneRasterUntilUnused) {
  Resource("Test/red.svg", Square("#ff0000"));
  SpriteRenderer* a = Place("a", "Test/red");
  SpriteRenderer* b = Place("b", "Test/red", {2, 0});
  long before = TextureCache::Get().rasterCount();
  Pixel(0, 0);
  Pixel(0, 0);
  // Two renderers over two frames add a single raster, so it is shared between them and kept from
  // frame to frame.
  EXPECT_EQ(TextureCache::Get().rasterCount(), before + 1);
  EXPECT_EQ(a->shown(), b->shown());
  World::Get().Destroy(&a->object());
  World::Get().Destroy(&b->object());
  World::Get().EndFrame();
  // The objects go first, because their renderers hold the sprite and a sprite in use is not
  // unloaded.
  SpriteCache::Get().UnloadUnused();
  EXPECT_EQ(TextureCache::Get().size(), 0u);
}

TEST_F(SpriteTest, OnePictureShownAtThreeSizesKeepsItsThreeRasters) {
  Resource("Test/red.svg", Square("#ff0000"));
  for (int i = 0; i < 3; ++i) {
    // The objects stand at x -4, -1 and 2 with widths of 1, 2 and 4 units, so they do not overlap.
    SpriteRenderer* r = Place("size" + std::to_string(i), "Test/red", {-4.0f + 3.0f * static_cast<float>(i), 0});
    r->size = {static_cast<float>(1 << i), 1};  // a raster level apart each
  }
  Pixel(0, 0);
  long afterFirst = TextureCache::Get().rasterCount();
  for (int frame = 0; frame < 10; ++frame) Pixel(0, 0);
  EXPECT_EQ(TextureCache::Get().rasterCount(), afterFirst) << "the drawers must not evict each other's raster";
  // The smallest one is centred at pixel 88. The next probe, at 214, falls on the largest, which
  // is centred at 196 and reaches from 160 to 232.
  EXPECT_TRUE(SameColor(Pixel(160 - 72, 90), kRed));
  EXPECT_TRUE(SameColor(Pixel(160 + 36 + 18, 90), kRed));
}

TEST_F(SpriteTest, ASceneChangeFreesWhatNobodyHolds) {
  dir.Write("assets/scenes/One.json", R"({ "objects": [] })");
  dir.Write("assets/scenes/Two.json", R"({ "objects": [] })");
  // Loading a scene removes the objects of the last one, and without a camera the later frames
  // would show nothing.
  World::Get().KeepAcrossLoads(cameraObject);
  ASSERT_TRUE(World::Get().LoadSceneNow("One"));
  Resource("Test/red.svg", Square("#ff0000"));
  Resource("Test/blue.svg", Square("#0000ff"));
  SpriteRenderer* kept = Place("kept", "Test/blue");
  World::Get().KeepAcrossLoads(&kept->object());
  Place("left behind", "Test/red", {3, 0});
  Pixel(0, 0);
  EXPECT_EQ(TextureCache::Get().size(), 2u);
  ASSERT_TRUE(World::Get().LoadSceneNow("Two"));
  Pixel(0, 0);
  // The red picture belonged to an object that went with its scene. The blue one is still shown by
  // the kept object, so its texture stays.
  EXPECT_EQ(TextureCache::Get().size(), 1u);
  EXPECT_TRUE(SameColor(Pixel(160, 90), kBlue));
}

TEST_F(SpriteTest, OffScreenSpritesAreNotRasterised) {
  Resource("Test/red.svg", Square("#ff0000"));
  // 100 units is 1800 pixels right of the centre, far outside the 320-pixel output.
  Place("far", "Test/red", {100, 0});
  long before = TextureCache::Get().rasterCount();
  Pixel(0, 0);
  EXPECT_EQ(TextureCache::Get().rasterCount(), before);
}

TEST_F(SpriteTest, TemplatesSetRendererFields) {
  Resource("Test/white.svg", Square("#ffffff"));
  Json desc = Json::parse(R"({ "name": "Sign", "position": [0, 0],
    "components": [ { "type": "SpriteRenderer", "sprite": "Test/white", "color": "#00ff00",
                      "size": [2, 2], "sortingOrder": 3, "flipX": true } ] })");
  Template tpl("Test/Sign", desc);
  SceneObject* o = Instantiate(tpl);
  ASSERT_TRUE(o);
  auto* r = o->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->sortingOrder, 3);
  EXPECT_TRUE(r->flipX);
  // The size of 2 units reaches 18 pixels from the centre; at the picture's own size it would end
  // at 9. The colour is white multiplied by the template's green.
  EXPECT_TRUE(SameColor(Pixel(160 + 15, 90), {0, 1, 0, 1}));
}

}  // namespace
