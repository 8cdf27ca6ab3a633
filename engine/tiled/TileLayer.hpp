#pragma once
// The tiles of one map layer, for drawing: a grid of tile ids (Tiled's "gids", with its flip
// bits) and the tilesets they come from. The grid's bottom-left corner sits at the object's
// position plus `origin`; row 0 is the top row, as in the map.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace eng {

struct TileSet {
  uint32_t firstGid = 1;
  std::string image;      // as the asset system names it when in the resources folder ("Tiles/ground")
  std::string imageFile;  // the file itself
  int imageWidth = 0, imageHeight = 0;
  int tileWidth = 0, tileHeight = 0;  // pixels
  int columns = 0, tileCount = 0;
  int margin = 0, spacing = 0;
};

// A tile ready to draw: its tileset and the pixel rectangle within the tileset's image.
struct TileImage {
  const TileSet* set = nullptr;
  int x = 0, y = 0, w = 0, h = 0;  // source rectangle, y down from the image's top
  bool flipX = false, flipY = false, flipDiagonal = false;
};

class TileLayer : public Component {
 public:
  static constexpr uint32_t kFlipX = 0x80000000u;
  static constexpr uint32_t kFlipY = 0x40000000u;
  static constexpr uint32_t kFlipDiagonal = 0x20000000u;
  static constexpr uint32_t kIdMask = 0x0fffffffu;

  // Registers "TileLayer" with the component registry; called once, by tiled::Install.
  static void RegisterType();

  int width() const { return width_; }
  int height() const { return height_; }
  // Grid queries read the fields set from the map; safe at any time, also on an empty layer.
  uint32_t GidAt(int col, int row) const;  // 0: empty (also outside the grid)
  Vec2 cellSize() const { return cellSize_; }
  Vec2 origin() const { return origin_; }
  // The cell's rectangle in world units (bottom-left x, y and size), unrotated.
  Rect CellRect(int col, int row) const;
  // False for an empty cell or an id no tileset holds.
  // Fills `out` with the tile's tileset, source rectangle and flips (the flip bits of `gid`).
  bool Resolve(uint32_t gid, TileImage& out) const;
  const std::vector<TileSet>& tilesets() const { return tilesets_; }
  float opacity() const { return opacity_; }
  bool visible() const { return visible_; }
  void setVisible(bool on) { visible_ = on; }
  Color tint() const { return tint_; }
  int order() const { return order_; }  // the layer's place in the map, bottom first

 private:
  std::vector<TileSet> tilesets_;
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> gids_;
  Vec2 cellSize_{1, 1};
  Vec2 origin_;
  float opacity_ = 1;
  bool visible_ = true;
  Color tint_ = Color::White();
  int order_ = 0;
};

}  // namespace eng
