#pragma once
// What the parts of the map reader share while one Tiled map is turned into scene data:
// the map's measures, its tilesets and object ids, and the errors met. A broken object or
// layer is left out and the reading goes on, so one pass names every fault.
//
// Coordinates: Tiled's pixels grow right and down from the map's top-left corner; world units
// grow right and up from its bottom-left corner. One tile is `unitsPerTile` world units wide
// (a map property, default 1).
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/JsonValue.hpp"
#include "engine/core/Math.hpp"

namespace eng {

// Groups inside groups deeper than this are refused: each level costs stack while reading.
inline constexpr int kMaxTiledGroupDepth = 32;

struct TiledContext {
  std::string file;              // for messages
  std::filesystem::path folder;  // of the map: relative paths start here
  int tileWidth = 0, tileHeight = 0;
  int widthTiles = 0, heightTiles = 0;
  float unitsPerPixel = 1;
  Json tilesets = Json::array();       // as the TileLayer component takes them
  std::set<long long> objectIds;       // every object of the map, for reference checks
  std::vector<std::string> listedIds;  // objects the map names, in map order
  int layerOrder = 0;
  int groupDepth = 0;
  std::vector<std::string> errors;

  float heightPixels() const { return static_cast<float>(heightTiles) * static_cast<float>(tileHeight); }
  // A map pixel position as world units (without layer offsets).
  Vec2 ToWorld(float px, float py) const { return {px * unitsPerPixel, (heightPixels() - py) * unitsPerPixel}; }
  // A pixel offset (y down) as a world offset (y up).
  Vec2 ToWorldOffset(float dx, float dy) const { return {dx * unitsPerPixel, -dy * unitsPerPixel}; }
  Vec2 CellSize() const {
    return {static_cast<float>(tileWidth) * unitsPerPixel, static_cast<float>(tileHeight) * unitsPerPixel};
  }
  // A world position or offset from the map, refused when beyond the sane world range.
  // False, with the fault recorded, for a value not finite or past kMaxWorldUnits.
  bool InWorld(Vec2 v, const std::string& where) {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::fabs(v.x) <= kMaxWorldUnits && std::fabs(v.y) <= kMaxWorldUnits)
      return true;
    return Fail(where + ": a position or size beyond the world's range");
  }
  // Records a fault (one line, naming the part at fault) and returns false, for `return ctx.Fail(...)`.
  bool Fail(std::string message) {
    errors.push_back(std::move(message));
    return false;
  }
};

// A whole number of the map's JSON; 0 when missing, a JsonTypeError when of another kind.
inline int TiledInt(const Json& v, const char* key) { return JsonValueOr<int>(v, key, 0); }

// Tile pictures are drawn by the renderer's tile component when the renderer is part of the
// program (tools and engine tests may load maps without it).
// Appends the renderer's tile component to a component list when that type is registered.
inline void AppendTileRenderer(Json& components) {
  if (ComponentRegistry::Get().Find("TileLayerRenderer")) components.push_back({{"type", "TileLayerRenderer"}});
}

}  // namespace eng
