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
  int rowsUp0 = static_cast<int>(std::floor((seen.y - base.y) / cell.y)) - 1;
  int rowsUp1 = static_cast<int>(std::ceil((seen.y + seen.h - base.y) / cell.y)) + 1;
  int row0 = std::max(0, layer->height() - 1 - rowsUp1);
  int row1 = std::min(layer->height() - 1, layer->height() - 1 - rowsUp0);
  if (col1 < col0 || row1 < row0) return;
  Color tint = layer->tint();
  tint.a *= layer->opacity();
  Vec2 out = view.output;
  // Whole-pixel edges, so neighbouring tiles meet without seams; a cell's left and right edges
  // depend on its column only, its top and bottom on its row, so each is worked out once.
  columns_.clear();
  for (int col = col0; col <= col1; ++col) {
    Rect r = layer->CellRect(col, row1);
    columns_.push_back({std::round(view.WorldToScreen({r.x, 0}).x), std::round(view.WorldToScreen({r.x + r.w, 0}).x)});
  }
  for (SetImage& img : images_) img.texture = nullptr;
  TileImage tile;
  for (int row = row0; row <= row1; ++row) {
    Rect r = layer->CellRect(col0, row);
    float y0 = std::round(view.WorldToScreen({0, r.y + r.h}).y), y1 = std::round(view.WorldToScreen({0, r.y}).y);
    // The range above keeps a cell of margin against rounding; what lands wholly off screen costs no draw.
    if (y1 <= 0 || y0 >= out.y) continue;
    for (int col = col0; col <= col1; ++col) {
      auto [x0, x1] = columns_[static_cast<size_t>(col - col0)];
      if (x1 <= 0 || x0 >= out.x) continue;
      uint32_t gid = layer->GidAt(col, row);
      if (gid == 0 || !layer->Resolve(gid, tile)) continue;
      size_t setIndex = static_cast<size_t>(tile.set - layer->tilesets().data());
      if (setIndex >= images_.size() || !images_[setIndex].sprite) continue;
      SetImage& img = images_[setIndex];
      const TileSet& set = *tile.set;
      if (!img.texture) {
        // Once a frame for each tileset: its raster stays the same for the whole layer.
        float texelsPerPixel = set.tileWidth > 0 ? cell.x * k / static_cast<float>(set.tileWidth) : 1;
        img.level = RasterLevelKeep(img.level, texelsPerPixel * img.sprite->pixelsPerUnit() / Sprite::kDefaultPixelsPerUnit);
        ctx.BeforeRaster(*img.sprite, img.level);
        img.texture = &img.sprite->TextureAt(img.level, img.whole);
        // Sets sharing a picture at another level may have made it let go of theirs.
        for (SetImage& other : images_)
          if (&other != &img && other.sprite == img.sprite && other.level != img.level) other.texture = nullptr;
      }
      const SDL_FRect& whole = img.whole;
      float sx = set.imageWidth > 0 ? whole.w / static_cast<float>(set.imageWidth) : 1;
      float sy = set.imageHeight > 0 ? whole.h / static_cast<float>(set.imageHeight) : 1;
      SDL_FRect src{whole.x + tile.x * sx, whole.y + tile.y * sy, tile.w * sx, tile.h * sy};
      ctx.DrawTexture(*img.texture, &src, {x0, y0, x1 - x0, y1 - y0}, tint, 0, nullptr, tile.flipX, tile.flipY);
    }
  }
}

}  // namespace eng
