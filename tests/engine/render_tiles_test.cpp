// Tile layers of a map are drawn from their tileset, each tile in its cell.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/SceneFiles.hpp"
#include "engine/render/TileLayerRenderer.hpp"
#include "engine/tiled/TiledModule.hpp"
#include "render_fixture.hpp"

class TileRenderTest : public RenderFixture {
 protected:
  // The map reader and a tileset of two 16x16 tiles side by side: red, then blue.
  void TwoTiles() {
    eng::tiled::Install();
    Resource(
        "Tiles/two.svg",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="16" viewBox="0 0 32 16">)"
        R"(<rect x="0" y="0" width="16" height="16" fill="#ff0000"/><rect x="16" y="0" width="16" height="16" fill="#0000ff"/></svg>)");
    Resource("Tiles/two.tsj", R"({"name":"two","image":"two.svg","imagewidth":32,"imageheight":16,"tilewidth":16,
      "tileheight":16,"columns":2,"tilecount":2,"margin":0,"spacing":0,"type":"tileset"})");
  }
};

TEST_F(TileRenderTest, EachCellShowsItsTileAndEmptyCellsShowNothing) {
  TwoTiles();
  // One row of three cells at y 0..1, x 0..3: red, empty, blue. One unit per tile.
  dir.Write("assets/scenes/Tiles.tmj", R"({"type":"map","orientation":"orthogonal","width":3,"height":1,
    "tilewidth":16,"tileheight":16,"infinite":false,
    "tilesets":[{"firstgid":1,"source":"../resources/Tiles/two.tsj"}],
    "layers":[{"type":"tilelayer","name":"Deco","width":3,"height":1,"x":0,"y":0,"opacity":1,"visible":true,
               "data":[1,0,2]}]})");
  eng::log::Capture capture;
  eng::World::Get().KeepAcrossLoads(cameraObject);
  ASSERT_TRUE(eng::World::Get().LoadSceneNow("Tiles"));
  ASSERT_NE(eng::World::Get().FindObjectOfType<eng::TileLayerRenderer>(), nullptr);
  eng::RenderSystem::Get().Render();
  eng::Color red = PixelAt({0.5f, 0.5f});
  eng::Color gap = PixelAt({1.5f, 0.5f});
  eng::Color blue = PixelAt({2.5f, 0.5f});
  EXPECT_GT(red.r, 0.9f);
  EXPECT_LT(red.b, 0.1f);
  EXPECT_LT(gap.r + gap.b, 0.1f) << "an empty cell shows the background";
  EXPECT_GT(blue.b, 0.9f);
  EXPECT_LT(blue.r, 0.1f);
  EXPECT_FALSE(capture.Contains(eng::LogLevel::Error, "")) << "no errors";
}

TEST_F(TileRenderTest, ATileObjectIsDrawnStretchedOverItsBoxWithItsLayersOpacity) {
  TwoTiles();
  // A 3 x 1 map; the blue tile placed as an object two tiles wide over x 0..2 (a tile object's
  // y is its bottom edge), on a layer at half opacity.
  dir.Write("assets/scenes/Deco.tmj", R"({"type":"map","orientation":"orthogonal","width":3,"height":1,
    "tilewidth":16,"tileheight":16,"infinite":false,
    "tilesets":[{"firstgid":1,"source":"../resources/Tiles/two.tsj"}],
    "layers":[{"type":"objectgroup","name":"Props","opacity":0.5,"visible":true,
               "objects":[{"id":1,"gid":2,"x":0,"y":16,"width":32,"height":16}]}]})");
  eng::log::Capture capture;
  eng::World::Get().KeepAcrossLoads(cameraObject);
  ASSERT_TRUE(eng::World::Get().LoadSceneNow("Deco"));
  eng::RenderSystem::Get().Render();
  for (float x : {0.3f, 1.7f}) {
    eng::Color c = PixelAt({x, 0.5f});
    EXPECT_NEAR(c.b, 0.5f, 0.08f) << "half-opaque blue over black at x " << x;
    EXPECT_LT(c.r, 0.1f);
  }
  eng::Color beyond = PixelAt({2.5f, 0.5f});
  EXPECT_LT(beyond.r + beyond.b, 0.1f);
  EXPECT_FALSE(capture.Contains(eng::LogLevel::Error, "")) << "no errors";
}

namespace {

std::string ShippedFile(const std::string& path) {
  std::ifstream in(std::string(URGECAT_SOURCE_ASSETS) + "/resources/" + path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Share of the pixels of one output column (or row) that differ clearly from the column (row)
// `step` pixels further on.
float Differing(int at, int step, bool column, int length) {
  int differ = 0;
  for (int i = 0; i < length; ++i) {
    eng::Color a = column ? eng::RenderSystem::Get().ReadPixel(at, i) : eng::RenderSystem::Get().ReadPixel(i, at);
    eng::Color b = column ? eng::RenderSystem::Get().ReadPixel(at + step, i) : eng::RenderSystem::Get().ReadPixel(i, at + step);
    float d = std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
    differ += d > 0.12f;
  }
  return static_cast<float>(differ) / static_cast<float>(length);
}

}  // namespace

TEST_F(TileRenderTest, TheShippedGroundJoinsWithoutSeamsAtScalesThatAreNotWhole) {
  // The level tileset itself, on a field of the two plain dirt tiles in a checkerboard, one
  // unit a tile, over a magenta background that would show through any gap.
  eng::tiled::Install();
  Resource("Tiles/terrain.svg", ShippedFile("Tiles/terrain.svg"));
  Resource("Tiles/terrain.tsj", ShippedFile("Tiles/terrain.tsj"));
  std::string data;
  for (int row = 0; row < 40; ++row)
    for (int col = 0; col < 60; ++col) data += std::string(data.empty() ? "" : ",") + ((row + col) % 2 ? "5" : "7");
  dir.Write("assets/scenes/Field.tmj", R"({"type":"map","orientation":"orthogonal","width":60,"height":40,
    "tilewidth":64,"tileheight":64,"infinite":false,
    "tilesets":[{"firstgid":1,"source":"../resources/Tiles/terrain.tsj"}],
    "layers":[{"type":"tilelayer","name":"Deco","width":60,"height":40,"x":0,"y":0,"opacity":1,"visible":true,
               "data":[)" + data + "]}]}");
  eng::World::Get().KeepAcrossLoads(cameraObject);
  ASSERT_TRUE(eng::World::Get().LoadSceneNow("Field"));
  camera->backgroundColor = {1, 0, 1, 1};
  camera->transform().setPosition({20.3f, 20.6f, 0});
  // 16.98, 21.95 and 37.03 pixels a tile: the last is the game's ground at 1920x1080.
  for (float size : {5.3f, 4.1f, 2.43f}) {
    SCOPED_TRACE(size);
    camera->orthographicSize = size;
    eng::RenderSystem::Get().Render();
    const eng::View view = camera->view();
    eng::Rect seen = view.WorldRect();
    for (int i = static_cast<int>(std::ceil(seen.x)); i < seen.x + seen.w; ++i) {
      int x = static_cast<int>(std::lround(view.WorldToScreen({static_cast<float>(i), 0}).x));
      if (x < 3 || x > kWidth - 4) continue;
      EXPECT_LT(Differing(x - 1, -2, true, kHeight), 0.1f) << "a seam left of the join at x " << x;
      EXPECT_LT(Differing(x, 2, true, kHeight), 0.1f) << "a seam right of the join at x " << x;
    }
    for (int i = static_cast<int>(std::ceil(seen.y)); i < seen.y + seen.h; ++i) {
      int y = static_cast<int>(std::lround(view.WorldToScreen({0, static_cast<float>(i)}).y));
      if (y < 3 || y > kHeight - 4) continue;
      EXPECT_LT(Differing(y - 1, -2, false, kWidth), 0.1f) << "a seam above the join at y " << y;
      EXPECT_LT(Differing(y, 2, false, kWidth), 0.1f) << "a seam below the join at y " << y;
    }
  }
}
