/*
 * Draws the visible part of a TileLayer found on the same object. OnCreate loads one sprite per
 * tileset; Draw turns the view's world rectangle into a range of columns and rows, resolves each
 * cell to a tile and draws that part of the tileset's raster. The images and the layer's tilesets
 * are matched by index, so the two lists must keep the same order.
 */
#include "engine/render/TileLayerRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/RasterLevel.hpp"
#include "engine/render/RenderContext.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/tiled/TileLayer.hpp"

namespace eng {

URGE_COMPONENT(TileLayerRenderer)
    .Field("sortingLayer", &TileLayerRenderer::sortingLayer)
    .Field("sortingOrder", &TileLayerRenderer::sortingOrder);

void TileLayerRenderer::OnCreate() {
  images_.clear();
  if (const TileLayer* layer = GetComponent<TileLayer>()) {
    // Map layers stack in map order, over the backgrounds, unless the level sets an order.
    if (sortingOrder == 0) sortingOrder = layer->order();
    // An entry is added even when the load returns null, or the later indices would no longer
    // match their tilesets.
    for (const TileSet& set : layer->tilesets()) images_.push_back({SpriteCache::Get().Load(set.image), -100});
  }
}

void TileLayerRenderer::Draw(RenderContext& ctx) {
  const TileLayer* layer = GetComponent<TileLayer>();
  if (!layer || !layer->visible() || layer->width() == 0) return;
  const View& view = ctx.view();
  float k = view.pixelsPerUnit();
  Vec2 base = transform().position().xy() + layer->origin();
  Vec2 cell = layer->cellSize();
  Rect seen = view.WorldRect();
  // Only the columns and rows that can be on screen.
  int col0 = std::max(0, static_cast<int>(std::floor((seen.x - base.x) / cell.x)) - 1);
  int col1 = std::min(layer->width() - 1, static_cast<int>(std::ceil((seen.x + seen.w - base.x) / cell.x)) + 1);
  // World y grows upwards while rows count down from the top, so rows are first counted from the
  // bottom and then flipped. With height 10 and rowsUp from 2 to 6, the rows drawn are 3 to 7. A
  // layer wholly off screen gives an empty range.
  int rowsUp0 = static_cast<int>(std::floor((seen.y - base.y) / cell.y)) - 1;
  int rowsUp1 = static_cast<int>(std::ceil((seen.y + seen.h - base.y) / cell.y)) + 1;
  int row0 = std::max(0, layer->height() - 1 - rowsUp1);
  int row1 = std::min(layer->height() - 1, layer->height() - 1 - rowsUp0);
  Color tint = layer->tint();
  tint.a *= layer->opacity();
  Vec2 out = view.output;
  TileImage tile;
  for (int row = row0; row <= row1; ++row) {
    for (int col = col0; col <= col1; ++col) {
      // Whole-pixel edges, so neighbouring tiles meet without seams; the range above keeps a
      // cell of margin against rounding, and what lands wholly off screen costs no draw.
      Rect r = layer->CellRect(col, row);
      // Screen y grows downwards, so the top left corner comes from the cell's upper world edge,
      // r.y + r.h.
      Vec2 tl = view.WorldToScreen({r.x, r.y + r.h});
      Vec2 br = view.WorldToScreen({r.x + r.w, r.y});
      float x0 = std::round(tl.x), y0 = std::round(tl.y), x1 = std::round(br.x), y1 = std::round(br.y);
      if (x1 <= 0 || y1 <= 0 || x0 >= out.x || y0 >= out.y) continue;
      if (!layer->Resolve(layer->GidAt(col, row), tile)) continue;
      // Pointer subtraction gives the index, which relies on Resolve pointing tile.set into this
      // same tilesets vector.
      size_t setIndex = static_cast<size_t>(tile.set - layer->tilesets().data());
      // Tiles are skipped when their tileset's picture did not load or was not there at OnCreate.
      if (setIndex >= images_.size() || !images_[setIndex].sprite) continue;
      SetImage& img = images_[setIndex];
      const TileSet& set = *tile.set;
      // The cell's width on screen over the tile's width in the image: a 1-unit cell at 64 pixels
      // per unit with 32-pixel tiles gives 2.
      float texelsPerPixel = set.tileWidth > 0 ? cell.x * k / static_cast<float>(set.tileWidth) : 1;
      // The previous level is passed in and the result stored per tileset, so all tiles of a set
      // carry on from the same level.
      img.level = RasterLevelKeep(img.level, texelsPerPixel * img.sprite->pixelsPerUnit() / Sprite::kDefaultPixelsPerUnit);
      SDL_FRect whole;
      ctx.BeforeRaster(*img.sprite, img.level);
      Texture& tex = img.sprite->TextureAt(img.level, whole);
      // Tile positions are in the image size the tileset declares, but the raster may be larger or
      // smaller. With imageWidth 256 and a raster 512 wide, sx is 2 and a tile at x 32 is read
      // from 64, plus the raster's own offset.
      float sx = set.imageWidth > 0 ? whole.w / static_cast<float>(set.imageWidth) : 1;
      float sy = set.imageHeight > 0 ? whole.h / static_cast<float>(set.imageHeight) : 1;
      SDL_FRect src{whole.x + tile.x * sx, whole.y + tile.y * sy, tile.w * sx, tile.h * sy};
      ctx.DrawTexture(tex, &src, {x0, y0, x1 - x0, y1 - y0}, tint, 0, nullptr, tile.flipX, tile.flipY);
    }
  }
}

}  // namespace eng
