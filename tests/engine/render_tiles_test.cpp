// Tile layers of a map are drawn from their tileset, each tile in its cell.
#include "engine/core/SceneFiles.hpp"
#include "engine/render/TileLayerRenderer.hpp"
#include "engine/tiled/TiledModule.hpp"
#include "render_fixture.hpp"

class TileRenderTest : public RenderFixture {
 protected:
  // The map reader and a tileset of two 16x16 tiles side by side: red, then blue.
  void TwoTiles() {
    eng::tiled::Install();
    Resource("Tiles/two.svg",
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
