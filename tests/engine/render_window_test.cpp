// The windowed path, run on SDL's window-less video driver: a window with its renderer,
// presenting, and screenshots of a frame that was already presented.
#include <SDL_image.h>

#include <cstdlib>

#include "engine/render/SpriteRenderer.hpp"
#include "render_fixture.hpp"

using namespace eng;

namespace {

TEST(RenderWindow, PresentedFramesCanStillBePhotographed) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  TempDir dir;
  folders::SetAssetsFolder(dir / "assets");
  RenderConfig config;
  config.width = 240;
  config.height = 120;
  std::string error;
  ASSERT_TRUE(RenderSystem::Get().Init(config, error)) << error;
  ASSERT_TRUE(RenderSystem::Get().window());
  EXPECT_EQ(RenderSystem::Get().outputSize(), (Vec2{240, 120}));
  EXPECT_FLOAT_EQ(RenderSystem::Get().pixelDensity(), 1);

  SceneObject* cam = World::Get().CreateObject("camera");
  cam->AddComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
  RenderSystem::Get().Render();
  RenderSystem::Get().Present();
  std::string file = (dir / "shot.png").string();
  ASSERT_TRUE(RenderSystem::Get().SaveScreenshot(file, error)) << error;
  SurfacePtr png(IMG_Load(file.c_str()));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->w, 240);
  EXPECT_TRUE(SameColor(RenderSystem::Get().ReadPixel(10, 10), kBlue));
  World::Get().Clear();
  RenderSystem::Get().Shutdown();
  EXPECT_FALSE(RenderSystem::Get().window());
}

}  // namespace
