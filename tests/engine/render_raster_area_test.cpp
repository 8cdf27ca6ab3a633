// Vector pictures far larger than the screen are rasterised only where they show, and large
// rasters nobody draws are let go and made again, looking the same.
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/render/ImageSource.hpp"
#include "engine/render/RasterLevel.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "render_fixture.hpp"

using namespace eng;

namespace {

// Four quadrants, a gradient and a circle across them: every part of the area shows.
std::string Quadrants(const std::string& root) {
  return "<svg xmlns='http://www.w3.org/2000/svg' " + root +
         "><defs><linearGradient id='g' x1='0' y1='0' x2='1' y2='1'><stop offset='0' stop-color='#204080'/>"
         "<stop offset='1' stop-color='#f0c060'/></linearGradient></defs>"
         "<rect x='0' y='0' width='500' height='500' fill='#ff0000'/><rect x='500' y='0' width='500' height='500' "
         "fill='#0000ff'/><rect x='0' y='500' width='500' height='500' fill='#00ff00'/><rect x='500' y='500' "
         "width='500' height='500' fill='url(#g)'/><circle cx='500' cy='500' r='137.3' fill='#ffffff' "
         "fill-opacity='0.6'/></svg>";
}

TEST(RenderRasterArea, TheRootIsCutToTheAreaWhereItMapsStraight) {
  struct Case {
    const char* root;
    bool cut;
    const char* box;  // the viewBox of the area {10, 20, 30, 40} at scale 2
  };
  const Case cases[] = {
      {"<svg width='100' height='50'>", true, "viewBox=\"5 10 15 20\""},
      {"<svg viewBox='0 0 100 50'>", true, "viewBox=\"5 10 15 20\""},
      {"<svg width='200px' height='100' viewBox='10,20 100 50'>", true, "viewBox=\"12.5 25 7.5 10\""},
      {"<svg width='100' height='50' viewBox='0 0 100 50'/>", true, "viewBox=\"5 10 15 20\"/"},
      {"<svg width='100' height='50' viewBox='0 0 50 50'>", false, ""},  // fitted with margins
      {"<svg width='100' height='50' viewBox='0 0 100 50' preserveAspectRatio='none'>", false, ""},
      {"<svg width='100' viewBox='0 0 100 50'>", false, ""},
      {"<svg width='50%' height='50%' viewBox='0 0 100 50'>", false, ""},
  };
  for (const Case& c : cases) {
    std::string doc = std::string("<?xml version='1.0'?>") + c.root + "<rect stroke-width='3' width='1' height='1'/>";
    std::string out;
    EXPECT_EQ(SvgShowingArea(doc, 2, {10, 20, 30, 40}, out), c.cut) << c.root;
    if (!c.cut) continue;
    EXPECT_NE(out.find(std::string("width=\"30\" height=\"40\" ") + c.box), std::string::npos) << out;
    EXPECT_EQ(out.find("'100'"), std::string::npos) << out;  // the old size is gone
    EXPECT_NE(out.find("stroke-width='3'"), std::string::npos) << out;
  }
}

TEST(RenderRasterArea, AnAreaHasThePixelsOfTheWholeRaster) {
  TempDir dir;
  dir.Write("q.svg", Quadrants("width='1000' height='1000' viewBox='0 0 1000 1000'"));
  ImageSource source;
  std::string error;
  ASSERT_TRUE(ImageSource::Probe(dir / "q.svg", source, error)) << error;
  float scale = RasterScale(-1);  // 0.707: pixel edges fall between the picture's
  SurfacePtr whole = source.Rasterise(scale, error);
  ASSERT_TRUE(whole) << error;
  const SDL_Rect areas[] = {{0, 0, 707, 707}, {301, 287, 211, 97}, {650, 600, 57, 107}};
  for (const SDL_Rect& a : areas) {
    SurfacePtr part = source.RasteriseArea(scale, a, error);
    ASSERT_TRUE(part) << error;
    ASSERT_EQ(part->w, a.w);
    ASSERT_EQ(part->h, a.h);
    SurfacePtr w(SDL_ConvertSurfaceFormat(whole.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    SurfacePtr p(SDL_ConvertSurfaceFormat(part.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    int worst = 0;
    for (int y = 0; y < a.h; ++y) {
      for (int x = 0; x < a.w; ++x) {
        Uint32 pw = static_cast<Uint32*>(w->pixels)[(a.y + y) * w->pitch / 4 + a.x + x];
        Uint32 pp = static_cast<Uint32*>(p->pixels)[y * p->pitch / 4 + x];
        for (int shift = 0; shift < 32; shift += 8)
          worst = std::max(worst, std::abs(static_cast<int>((pw >> shift) & 255) - static_cast<int>((pp >> shift) & 255)));
      }
    }
    EXPECT_LE(worst, 2) << a.x << "," << a.y;
  }
  ImageSource bitmap;
  bitmap.kind = ImageSource::Kind::Bitmap;
  EXPECT_FALSE(bitmap.RasteriseArea(1, {0, 0, 1, 1}, error));
}

class RasterAreaTest : public RenderFixture {
 protected:
  SpriteRenderer* Place(const std::string& sprite, Vec2 size) {
    SceneObject* o = World::Get().CreateObject("picture");
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->size = size;
    return r;
  }
  // The area the cache holds for `r`, drawn at `scale` raster pixels per picture unit, while
  // the camera shows the picture's centre.
  Texture* AreaOf(SpriteRenderer* r, float scale) {
    SDL_Point whole = r->shown()->image().RasterSize(scale);
    SDL_FRect src;
    SDL_Rect centre{whole.x / 2, whole.y / 2, 1, 1};
    return r->shown()->ShownAreaAt(scale, centre, centre, RenderSystem::Get().framesRendered(), src);
  }
  long Scaled() const { return RenderSystem::Get().countsLastFrame().scaled; }
  // `sprite` (a 1000 unit square picture), drawn once and then hidden, with its whole picture
  // rasterised small, so that where it shows is known from then on; `frame`: the one to ask in
  // next. Null when that area cannot be made.
  Sprite* Known(const std::string& sprite, long& frame) {
    SpriteRenderer* r = Place(sprite, {20, 20});
    Pixel(0, 0);
    Sprite* s = r->shown();
    r->object().SetActive(false);
    frame = RenderSystem::Get().framesRendered();
    SDL_FRect src;
    SDL_Rect small{0, 0, 300, 300};
    if (!s || !s->ShownAreaAt(0.3f, small, small, frame, src)) return nullptr;
    ++frame;
    return s;
  }
};

TEST_F(RasterAreaTest, APictureFarLargerThanTheScreenIsRasterisedWhereItShowsAtItsShownSize) {
  Resource("Test/sky.svg", Quadrants("width='1000' height='1000'"));
  SpriteRenderer* sky = Place("Test/sky", {60, 60});  // 1080 px square on a 320x180 screen
  long before = TextureCache::Get().rasterCount();
  EXPECT_TRUE(SameColor(Pixel(5, 5), kRed));  // the corners, past the circle
  EXPECT_TRUE(SameColor(Pixel(315, 5), kBlue));
  EXPECT_TRUE(SameColor(Pixel(5, 175), {0, 1, 0, 1}));
  EXPECT_TRUE(SameColor(Pixel(140, 30), {1, 0.6f, 0.6f, 1}));
  for (int i = 0; i < 5; ++i) Pixel(0, 0);
  EXPECT_EQ(TextureCache::Get().rasterCount(), before + 1);  // one area, no whole raster
  EXPECT_EQ(Scaled(), 0);                                    // drawn 1:1
  Texture* area = AreaOf(sky, 1.08f);
  ASSERT_TRUE(area);
  // What shows, no more: the picture has not moved on the screen yet.
  EXPECT_GE(area->width(), 320);
  EXPECT_GE(area->height(), 180);
  EXPECT_LE(area->width(), 320 + 4);
  EXPECT_LE(area->height(), 180 + 4);

  // Once it scrolls, what shows and a margin of an eighth of it on each side.
  cameraObject->transform().setPosition({0.5f, 0, -10});
  EXPECT_TRUE(SameColor(Pixel(5, 5), kRed));
  EXPECT_EQ(TextureCache::Get().rasterCount(), before + 2);
  area = AreaOf(sky, 1.08f);
  ASSERT_TRUE(area);
  EXPECT_LE(area->width(), 320 * 1.25f + 2);
  EXPECT_LE(area->height(), 180 * 1.25f + 2);
  EXPECT_GE(area->width(), 320 * 1.25f - 2);

  // A small move stays inside the margin; a large one makes a new area, and it shows right.
  cameraObject->transform().setPosition({1, 0, -10});
  Pixel(0, 0);
  EXPECT_EQ(TextureCache::Get().rasterCount(), before + 2);
  cameraObject->transform().setPosition({15, 15, -10});
  EXPECT_TRUE(SameColor(Pixel(160, 90), kBlue));
  EXPECT_EQ(TextureCache::Get().rasterCount(), before + 3);
  EXPECT_EQ(Scaled(), 0);
}

TEST_F(RasterAreaTest, APictureThatFollowsTheCameraKeepsAnAreaTheSizeOfTheScreen) {
  // A sky that moves with the camera shows the same part whatever the camera does.
  Resource("Test/sky.svg", Quadrants("width='1000' height='1000'"));
  SpriteRenderer* sky = Place("Test/sky", {60, 60});
  Color first = Pixel(5, 5);
  long before = TextureCache::Get().rasterCount();
  for (int i = 1; i <= 40; ++i) {
    Vec3 at{0.37f * static_cast<float>(i), -0.21f * static_cast<float>(i), 0};
    sky->transform().setPosition(at);
    cameraObject->transform().setPosition({at.x, at.y, -10});
    EXPECT_TRUE(SameColor(Pixel(5, 5), first)) << i;
  }
  EXPECT_EQ(TextureCache::Get().rasterCount(), before);
  Texture* area = AreaOf(sky, 1.08f);
  ASSERT_TRUE(area);
  EXPECT_LE(static_cast<long>(area->width()) * area->height(), (320 + 4) * (180 + 4));
  EXPECT_EQ(Scaled(), 0);
}

TEST_F(RasterAreaTest, WhileAPictureZoomsItIsDrawnScaledFromItsLastAreaUntilItsSizeHolds) {
  Resource("Test/sky.svg", Quadrants("width='1000' height='1000'"));
  SpriteRenderer* sky = Place("Test/sky", {60, 60});
  Pixel(0, 0);
  long before = TextureCache::Get().rasterCount();
  // A size that changes every frame would cost a raster a frame at its shown size.
  for (int i = 1; i <= 6; ++i) {
    sky->size = {60 + 0.25f * static_cast<float>(i), 60 + 0.25f * static_cast<float>(i)};
    EXPECT_TRUE(SameColor(Pixel(5, 5), kRed));
    EXPECT_GT(Scaled(), 0) << i;
  }
  EXPECT_EQ(TextureCache::Get().rasterCount(), before);
  for (int i = 0; i < 9; ++i) Pixel(0, 0);
  // A pause in a zoom: still the last area, while the one for the size it holds at is made.
  EXPECT_GT(Scaled(), 0);
  EXPECT_EQ(TextureCache::Get().rasterCount(), before + 1);
  for (int i = 0; i < 3; ++i) Pixel(0, 0);
  EXPECT_EQ(Scaled(), 0);
  EXPECT_EQ(TextureCache::Get().rasterCount(), before + 1);
  EXPECT_TRUE(SameColor(Pixel(315, 5), kBlue));
  // A zoom far past the area's scale makes a new one at once.
  sky->size = {80, 80};  // (the circle fills the screen then)
  EXPECT_TRUE(SameColor(Pixel(5, 5), {1, 0.6f, 0.6f, 1}));
  EXPECT_EQ(Scaled(), 0);
  EXPECT_EQ(TextureCache::Get().rasterCount(), before + 2);
}

TEST_F(RasterAreaTest, AZoomsNextAreaIsMadeAsideAndTakesOverAFewFramesLaterWithoutARasterInThatFrame) {
  Resource("Test/sky.svg", Quadrants("width='400' height='400'"));
  ImageSource probed;
  std::string error;
  ASSERT_TRUE(ImageSource::Probe(dir / "assets/resources/Test/sky.svg", probed, error)) << error;
  auto sky = std::make_shared<const ImageSource>(probed);
  TextureCache& cache = TextureCache::Get();
  // The scale of the area drawn in `frame` for the whole picture shown at `scale`.
  auto drawn = [&](float scale, long frame) {
    SDL_Point size = sky->RasterSize(scale), origin;
    float areaScale = 0;
    return cache.AcquireShownArea(sky, scale, {0, 0, size.x, size.y}, frame, origin, areaScale) ? areaScale : 0.0f;
  };
  long before = cache.rasterCount();
  EXPECT_FLOAT_EQ(drawn(1.0f, 10), 1.0f);
  EXPECT_FLOAT_EQ(drawn(1.05f, 11), 1.0f);
  EXPECT_FLOAT_EQ(drawn(1.12f, 12), 1.0f);  // a tenth off: the next one is started at this scale
  EXPECT_EQ(cache.rasterCount(), before + 2);
  for (long frame = 13; frame < 18; ++frame) EXPECT_FLOAT_EQ(drawn(1.13f, frame), 1.0f) << frame;
  EXPECT_FLOAT_EQ(drawn(1.13f, 18), 1.12f);  // its turn
  EXPECT_EQ(cache.rasterCount(), before + 2);

  // A zoom past the reach of the area drawn takes the next one at once, where it serves.
  EXPECT_FLOAT_EQ(drawn(1.27f, 19), 1.12f);
  EXPECT_FLOAT_EQ(drawn(1.4f, 20), 1.27f);
  EXPECT_EQ(cache.rasterCount(), before + 3);

  // The scale a zoom holds at gets its area made aside, drawn 1:1 from when the zoom is over.
  for (long frame = 21; frame < 32; ++frame) EXPECT_FLOAT_EQ(drawn(1.4f, frame), 1.27f) << frame;
  EXPECT_EQ(cache.rasterCount(), before + 4);
  EXPECT_FLOAT_EQ(drawn(1.4f, 32), 1.4f);
  EXPECT_EQ(cache.rasterCount(), before + 4);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(RasterAreaTest, AtTheEndOfAnEasingZoomTheAreaHeldIsDrawn1To1WhileItsEdgesStayWithinHalfAPixel) {
  Resource("Test/sky.svg", Quadrants("width='1000' height='1000'"));
  SpriteRenderer* sky = Place("Test/sky", {60, 60});  // 1.08 pixels a picture unit
  for (int i = 0; i < 3; ++i) Pixel(0, 0);
  long before = TextureCache::Get().rasterCount();
  // Each frame the far edge moves 0.00054 pixels more, too little to count as a zoom going on
  // (and even less for the picture's size); after eighty, 0.043.
  for (int i = 1; i <= 80; ++i) {
    float side = 60 + 0.00003f * static_cast<float>(i);
    sky->size = {side, side};
    EXPECT_TRUE(SameColor(Pixel(5, 5), kRed));
    EXPECT_EQ(Scaled(), 0) << i;
  }
  EXPECT_EQ(TextureCache::Get().rasterCount(), before);
  // Past half a pixel it is a zoom again: drawn scaled from the same area.
  sky->size = {60.06f, 60.06f};
  Pixel(0, 0);
  EXPECT_GT(Scaled(), 0);
  EXPECT_EQ(TextureCache::Get().rasterCount(), before);
}

TEST_F(RasterAreaTest, ALargeRasterNotDrawnIsReleasedAndMadeAgainTheSame) {
  Resource("Test/big.svg", Quadrants("width='1000' height='1000'"));
  SpriteRenderer* r = Place("Test/big", {30, 30});  // 540 px: a 707 px raster (2 MB), whole as it turns
  r->transform().setRotation(0.5f);
  Color shown[2] = {Pixel(120, 60), Pixel(200, 120)};
  SDL_FRect src;
  Texture& tex = r->shown()->TextureAt(r->rasterLevel(), src);
  EXPECT_TRUE(tex.resident());
  r->object().SetActive(false);
  for (int i = 0; i < 300; ++i) Pixel(0, 0);
  EXPECT_FALSE(tex.resident());
  r->object().SetActive(true);
  EXPECT_TRUE(SameColor(Pixel(120, 60), shown[0], 0.01f));
  EXPECT_TRUE(SameColor(Pixel(200, 120), shown[1], 0.01f));
  EXPECT_TRUE(tex.resident());

  // Shown larger: the old level goes as the new one comes.
  int textures = Texture::liveCount();
  r->size = {45, 45};  // 810 px: the 1000 px raster
  Pixel(0, 0);
  Texture& larger = r->shown()->TextureAt(r->rasterLevel(), src);
  EXPECT_EQ(Texture::liveCount(), textures);
  EXPECT_EQ(TextureCache::Get().size(), 1u);
  for (int i = 0; i < 40; ++i) Pixel(0, 0);
  EXPECT_TRUE(larger.resident());
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(RasterAreaTest, AZoomThroughALargePicturesLevelsHoldsOneAtATimeButTwoDrawersKeepTheirs) {
  Resource("Test/big.svg", Quadrants("width='1000' height='1000'"));
  SpriteRenderer* r = Place("Test/big", {30, 30});
  r->transform().setRotation(0.5f);  // turned: drawn from the level's whole raster
  const float sizes[] = {30, 45, 60, 45};  // rasters of 707, 1000, 1414 and 1000 px: 2 to 8 MB
  for (float size : sizes) {
    r->size = {size, size};
    EXPECT_TRUE(SameColor(Pixel(10, 10), kRed)) << size;
    EXPECT_EQ(TextureCache::Get().size(), 1u) << size;
  }
  // The same picture shown at two levels in one frame keeps both rasters: no re-raster a frame.
  SpriteRenderer* other = Place("Test/big", {30, 30});
  other->transform().setRotation(0.5f);
  other->transform().setPosition({3, 0, 0});
  Pixel(0, 0);
  long before = TextureCache::Get().rasterCount();
  for (int i = 0; i < 5; ++i) Pixel(0, 0);
  EXPECT_EQ(TextureCache::Get().rasterCount(), before);
  EXPECT_EQ(TextureCache::Get().size(), 2u);
}

TEST_F(RasterAreaTest, APictureDrawnFromAreasLetsGoOfItsWholeRaster) {
  Resource("Test/sky.svg", Quadrants("width='1000' height='1000'"));
  SpriteRenderer* sky = Place("Test/sky", {8, 8});  // 144 px: a level's raster
  EXPECT_TRUE(SameColor(Pixel(160 - 36, 90 - 36), kRed));
  EXPECT_EQ(TextureCache::Get().size(), 1u);
  sky->size = {60, 60};  // past half a screen: an area at the shown size
  EXPECT_TRUE(SameColor(Pixel(5, 5), kRed));
  EXPECT_EQ(TextureCache::Get().size(), 0u);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(RasterAreaTest, AnAreaHoldsOnlyWhereItsPictureIsNotClear) {
  // Clear above, a blue band below: a backdrop of hills under the sky.
  Resource("Test/hills.svg",
           "<svg xmlns='http://www.w3.org/2000/svg' width='1000' height='1000'><rect x='0' y='300' width='1000' "
           "height='700' fill='#0000ff'/></svg>");
  SpriteRenderer* hills = Place("Test/hills", {20, 20});  // 360 px square: the screen shows rows 90 to 270
  EXPECT_TRUE(SameColor(Pixel(160, 5), kBlack));
  EXPECT_TRUE(SameColor(Pixel(160, 170), kBlue));
  EXPECT_TRUE(SameColor(Pixel(5, 18), kBlue));  // the band's first row, 108 of the picture
  EXPECT_TRUE(SameColor(Pixel(5, 17), kBlack));
  EXPECT_EQ(Scaled(), 0);
  SDL_FRect src;
  SDL_Rect low{180, 250, 1, 1};
  Texture* area = hills->shown()->ShownAreaAt(0.36f, low, low, RenderSystem::Get().framesRendered(), src);
  ASSERT_TRUE(area);
  // Rows 68 to 292 shown or in the margin; kept from the block of the alpha map the band starts in.
  EXPECT_LE(area->height(), 292 - 68 - 32);
  EXPECT_GE(area->height(), 292 - 108);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

// The most a channel of `t`'s pixels differs from `area` of the picture at `scale` rasterised
// in one piece.
int WorstAgainstOnePiece(Texture& t, const ImageSource& source, float scale, SDL_Rect area) {
  std::string error;
  SurfacePtr one = source.RasteriseArea(scale, area, error, false);
  if (!one) return 256;
  SurfacePtr p(SDL_ConvertSurfaceFormat(one.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  void* pixels = nullptr;
  int pitch = 0;
  if (t.width() != area.w || t.height() != area.h || SDL_LockTexture(t.Get(), nullptr, &pixels, &pitch) != 0) return 256;
  int worst = 0;
  for (int y = 0; y < area.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + static_cast<size_t>(y) * pitch);
    const auto* want = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(p->pixels) + static_cast<size_t>(y) * p->pitch);
    for (int x = 0; x < area.w; ++x)
      for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((row[x] >> shift) & 255) - static_cast<int>((want[x] >> shift) & 255)));
  }
  SDL_UnlockTexture(t.Get());
  return worst;
}

// The process's peak resident memory (KiB) since the last ResetPeak.
long PeakKib() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}
bool ResetPeak() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5" << std::flush); }

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFreedMemoryStays = true;  // the sanitizer's quarantine keeps what is freed
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kFreedMemoryStays = true;
#else
constexpr bool kFreedMemoryStays = false;
#endif
#else
constexpr bool kFreedMemoryStays = false;
#endif

TEST_F(RasterAreaTest, AnAreaRemadeWhereThePictureIsKnownIsPaintedIntoItsTextureAStripAtATime) {
  Resource("Test/sky.svg", Quadrants("width='1000' height='1000'"));
  long frame = 0;
  Sprite* known = Known("Test/sky", frame);
  ASSERT_TRUE(known);
  Sprite& sky = *known;
  SDL_FRect src;
  long made = TextureCache::Get().rasterCount();

  // 2000 x 1800 of the 2000 px raster (14 MB, four strips): with the raster and the texture held
  // together the peak would rise by twice that.
  ASSERT_TRUE(ResetPeak());
  long before = PeakKib();
  SDL_Rect part{0, 100, 2000, 1800};
  Texture* area = sky.ShownAreaAt(2, part, part, frame, src);
  ASSERT_TRUE(area);
  ASSERT_TRUE(area->Get());
  long rise = PeakKib() - before;
  EXPECT_EQ(TextureCache::Get().rasterCount(), made + 1);
  const long areaKib = 4l * area->width() * area->height() / 1024;
  EXPECT_GE(area->width(), part.w);
  EXPECT_LE(area->width(), part.w + 4);
  if (!kFreedMemoryStays) {
    EXPECT_LT(rise, areaKib * 3 / 2) << "area " << areaKib << " KiB";
  }

  // The strips meet with no seam: the pixels of the area rasterised in one piece, and again so
  // after the renderer's textures went.
  SDL_Rect inRaster{part.x - static_cast<int>(src.x), part.y - static_cast<int>(src.y), area->width(), area->height()};
  EXPECT_LE(WorstAgainstOnePiece(*area, sky.image(), 2, inRaster), 2);
  Texture::ReleaseAllDevice();
  EXPECT_LE(WorstAgainstOnePiece(*area, sky.image(), 2, inRaster), 2);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(RasterAreaTest, AnAreaPaintedBeforeItIsRasterisedHoldsOnlyWhereItsPictureIsNotClear) {
  // Clear above, a blue band from a third of the way down.
  Resource("Test/hills.svg",
           "<svg xmlns='http://www.w3.org/2000/svg' width='1000' height='1000'><rect x='0' y='300' width='1000' "
           "height='700' fill='#0000ff'/></svg>");
  long frame = 0;
  Sprite* known = Known("Test/hills", frame);
  ASSERT_TRUE(known);
  Sprite& hills = *known;
  SDL_FRect src;

  SDL_Rect part{100, 100, 800, 800};  // rows 100 to 900 at full size: the band from row 300
  Texture* area = hills.ShownAreaAt(1, part, part, frame, src);
  ASSERT_TRUE(area);
  ASSERT_TRUE(area->Get());
  // From the block of the alpha map the band starts in (the area starts 2 rows above the part).
  int top = part.y - static_cast<int>(src.y);
  EXPECT_GE(top, 300 - 32 - 1);
  EXPECT_LT(top, 300);
  EXPECT_GE(area->height(), 900 - 300);
  SDL_Rect inRaster{part.x - static_cast<int>(src.x), top, area->width(), area->height()};
  EXPECT_LE(WorstAgainstOnePiece(*area, hills.image(), 1, inRaster), 2);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

// Rows that differ, so a band converted from the wrong place or handed back too soon shows.
SurfacePtr Rows(int w, int h) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
          0xFF000000u | static_cast<Uint32>(y >> 8) << 16 | static_cast<Uint32>(y & 0xFF) << 8 | (x & 0xFF);
  return s;
}

TEST_F(RasterAreaTest, ALargeRasterUploadedInBandsHasEveryPixel) {
  const int w = 700, h = 1300;  // 3.6 MB: four bands
  for (bool reloadable : {true, false}) {
    Texture::Source reload;
    if (reloadable) reload = [] { return Rows(w, h); };
    Texture t(Rows(w, h), reload);
    for (int pass = 0; pass < 2; ++pass) {  // uploaded, then again after the renderer's textures went
      SDL_Texture* device = t.Get();
      ASSERT_TRUE(device);
      void* pixels = nullptr;
      int pitch = 0;
      ASSERT_EQ(SDL_LockTexture(device, nullptr, &pixels, &pitch), 0);
      long wrong = 0;
      for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + static_cast<size_t>(y) * pitch);
        // ABGR in, ARGB out: red and blue trade places.
        for (int x = 0; x < w; ++x)
          wrong += row[x] != (0xFF000000u | static_cast<Uint32>(x & 0xFF) << 16 | static_cast<Uint32>(y & 0xFF) << 8 |
                              static_cast<Uint32>(y >> 8));
      }
      SDL_UnlockTexture(device);
      EXPECT_EQ(wrong, 0) << "reloadable " << reloadable << ", pass " << pass;
      Texture::ReleaseAllDevice();
    }
  }
}

}  // namespace
