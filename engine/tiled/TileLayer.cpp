/*
 * Holds one map layer's grid of tile ids and answers what drawing it needs: the id in a cell, the
 * cell's place in the world and the tileset pixels that show it. The fields are filled through the
 * component registry, with a codec for the tilesets. GidAt returns an id with its flip bits still
 * on, and Resolve separates the two.
 */
#include "engine/tiled/TileLayer.hpp"

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/SceneObject.hpp"

namespace eng {

// Only a value that is not an object is an error; a key that is missing or of another type leaves
// its field as `out` had it.
template <>
struct FieldCodec<TileSet> {
  static bool Read(const Json& v, TileSet& out, BuildContext&, std::string& err) {
    if (!v.is_object()) return err = "expected a tileset object", false;
    auto num = [&](const char* key, int& field) {
      auto it = v.find(key);
      if (it != v.end() && it->is_number_integer()) field = it->get<int>();
    };
    if (auto it = v.find("firstGid"); it != v.end() && it->is_number_unsigned()) out.firstGid = it->get<uint32_t>();
    if (auto it = v.find("image"); it != v.end() && it->is_string()) out.image = it->get<std::string>();
    if (auto it = v.find("imageFile"); it != v.end() && it->is_string()) out.imageFile = it->get<std::string>();
    num("imageWidth", out.imageWidth);
    num("imageHeight", out.imageHeight);
    num("tileWidth", out.tileWidth);
    num("tileHeight", out.tileHeight);
    num("columns", out.columns);
    num("tileCount", out.tileCount);
    num("margin", out.margin);
    num("spacing", out.spacing);
    return true;
  }
};

void TileLayer::RegisterType() {
  (void)static_cast<bool>(ComponentDef<TileLayer>("TileLayer")
                              .Field("tilesets", &TileLayer::tilesets_)
                              .Field("width", &TileLayer::width_)
                              .Field("height", &TileLayer::height_)
                              .Field("gids", &TileLayer::gids_)
                              .Field("cellSize", &TileLayer::cellSize_)
                              .Field("origin", &TileLayer::origin_)
                              .Field("opacity", &TileLayer::opacity_)
                              .Field("visible", &TileLayer::visible_)
                              .Field("tint", &TileLayer::tint_)
                              .Field("order", &TileLayer::order_));
}

uint32_t TileLayer::GidAt(int col, int row) const {
  if (col < 0 || row < 0 || col >= width_ || row >= height_) return 0;
  // In a layer 10 wide, column 3 of row 2 is entry 23. The list may be shorter than the grid;
  // cells past its end read as empty.
  size_t i = static_cast<size_t>(row) * width_ + col;
  return i < gids_.size() ? gids_[i] : 0;
}

Rect TileLayer::CellRect(int col, int row) const {
  Vec2 base = transform().position().xy() + origin_;
  // Rows count downwards while world y grows upwards: with height 5, row 0 starts 4 cells above
  // the base and row 4 starts at it.
  return {base.x + col * cellSize_.x, base.y + (height_ - 1 - row) * cellSize_.y, cellSize_.x, cellSize_.y};
}

bool TileLayer::Resolve(uint32_t gid, TileImage& out) const {
  uint32_t id = gid & kIdMask;
  if (id == 0) return false;
  const TileSet* set = nullptr;
  // Takes the highest firstGid not above the id, whatever the list's order: with sets starting at
  // 1 and 101, id 105 is local tile 4 of the second.
  for (const TileSet& s : tilesets_)
    if (s.firstGid <= id && (!set || s.firstGid > set->firstGid)) set = &s;
  if (!set || set->columns <= 0) return false;
  int local = static_cast<int>(id - set->firstGid);
  if (set->tileCount > 0 && local >= set->tileCount) return false;
  out.set = set;
  // Local tile 10 in 8 columns is column 2, row 1; with 32-pixel tiles, margin 1 and spacing 2 it
  // starts at x 69, y 35.
  out.x = set->margin + (local % set->columns) * (set->tileWidth + set->spacing);
  out.y = set->margin + (local / set->columns) * (set->tileHeight + set->spacing);
  out.w = set->tileWidth;
  out.h = set->tileHeight;
  out.flipX = gid & kFlipX;
  out.flipY = gid & kFlipY;
  out.flipDiagonal = gid & kFlipDiagonal;
  return true;
}

}  // namespace eng
