// Screenshots: PNG files of the rendered frame, from the renderer and from a headless run of
// the game asked for with --screenshot.
#include <SDL_image.h>

#include "engine/render/SdlPtr.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "render_fixture.hpp"
#include "support/HeadlessApp.hpp"

using namespace eng;

namespace {

Uint32 PixelOf(SDL_Surface* s, int x, int y) {
  SurfacePtr argb(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
  return static_cast<Uint32*>(argb->pixels)[y * argb->pitch / 4 + x];
}

class ScreenshotTest : public RenderFixture {};

TEST_F(ScreenshotTest, WritesThePngOfTheFrame) {
  Resource("Test/red.svg", Square("#ff0000"));
  World::Get().CreateObject("r")->AddComponent<SpriteRenderer>()->sprite = "Test/red";
  std::string file = (dir / "shots/one.png").string();  // the folder is made
  std::string error;
  ASSERT_TRUE(RenderSystem::Get().SaveScreenshot(file, error)) << error;
  SurfacePtr png(IMG_Load(file.c_str()));
  ASSERT_TRUE(png) << IMG_GetError();
  EXPECT_EQ(png->w, kWidth);
  EXPECT_EQ(png->h, kHeight);
  EXPECT_EQ(PixelOf(png.get(), 160, 90) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(PixelOf(png.get(), 0, 0) & 0xFFFFFF, 0x000000u);
}

TEST_F(ScreenshotTest, UnwritablePathIsAnError) {
  dir.Write("blocker", "a file where a folder should be");
  std::string error;
  EXPECT_FALSE(RenderSystem::Get().SaveScreenshot((dir / "blocker/shot.png").string(), error));
  EXPECT_NE(error.find("blocker"), std::string::npos);
}

TEST(ScreenshotRun, HeadlessRunPhotographsTheFramesAskedFor) {
  HeadlessApp run;  // the renderer joins the App by itself
  TempDir out;
  run.Config().screenshots = {{2, (out / "two.png").string()}};
  run.Config().windowWidth = 200;
  run.Config().windowHeight = 100;
  run.Start();
  long before = RenderSystem::Get().framesRendered();
  run.Frames(3);
  SurfacePtr png(IMG_Load((out / "two.png").string().c_str()));
  ASSERT_TRUE(png) << IMG_GetError();
  EXPECT_EQ(png->w, 200);
  EXPECT_EQ(png->h, 100);
  // Only the photographed frame was drawn.
  EXPECT_EQ(RenderSystem::Get().framesRendered(), before + 1);
}

}  // namespace
