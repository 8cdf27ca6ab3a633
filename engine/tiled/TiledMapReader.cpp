/*
 * Turns the text of a map into SceneData. One TiledContext carries the scale, tilesets, object ids
 * and faults through all steps, and readMap fills it in a fixed order, scale first, then tilesets,
 * then ids, because the layer conversion reads from it. A fault in the map itself ends the
 * reading, while a fault inside one layer costs at most that layer. CheckTiledMapText returns what
 * could be built along with the faults; ReadTiledMapText logs them and gives a scene only when
 * there were none.
 */
#include "engine/tiled/TiledMapReader.hpp"

#include "engine/assets/PackagedFile.hpp"
#include "engine/core/JsonText.hpp"
#include "engine/core/JsonValue.hpp"
#include "engine/log/Log.hpp"
#include "engine/tiled/TiledContext.hpp"
#include "engine/tiled/TiledLayers.hpp"
#include "engine/tiled/TiledTilesets.hpp"

namespace eng {

namespace {

constexpr int kMaxTilePixels = 4096;

// Every object id in the layers, so references can be checked before anything is built.
bool collectIds(const Json& layers, TiledContext& ctx, int depth = 0) {
  if (!layers.is_array()) return ctx.Fail("\"layers\" must be a list");
  // The top list is depth 0, so nesting of exactly kMaxTiledGroupDepth still passes. The limit
  // also bounds the recursion below.
  if (depth > kMaxTiledGroupDepth) return ctx.Fail("groups nested deeper than " + std::to_string(kMaxTiledGroupDepth));
  for (const Json& layer : layers) {
    // Misshapen layers and objects are passed over without a fault, since a fault here would give
    // up the whole map rather than one layer.
    if (!layer.is_object()) continue;
    if (auto sub = layer.find("layers"); sub != layer.end() && !collectIds(*sub, ctx, depth + 1)) return false;
    auto objects = layer.find("objects");
    if (objects == layer.end() || !objects->is_array()) continue;
    for (const Json& o : *objects) {
      if (!o.is_object() || !o.contains("id") || !o["id"].is_number_integer()) continue;
      long long id = o["id"].get<long long>();
      // One set serves all layers, so the same id in two different layers also fails; a reference
      // such as "#7" could otherwise mean two objects.
      if (!ctx.objectIds.insert(id).second)
        return ctx.Fail("layer '" + JsonValueOr<std::string>(layer, "name", std::string()) + "': object id " +
                        std::to_string(id) + " is used twice");
    }
  }
  return true;
}

bool readMap(const Json& map, TiledContext& ctx, Json& objects) {
  if (!map.is_object()) return ctx.Fail("not a Tiled map (the top level is not an object)");
  if (JsonValueOr<std::string>(map, "type", std::string("map")) != "map") return ctx.Fail("not a Tiled map");
  std::string orientation = JsonValueOr<std::string>(map, "orientation", std::string("orthogonal"));
  if (orientation != "orthogonal") return ctx.Fail("only orthogonal maps can be read, not " + orientation);
  ctx.tileWidth = TiledInt(map, "tilewidth");
  ctx.tileHeight = TiledInt(map, "tileheight");
  ctx.widthTiles = TiledInt(map, "width");
  ctx.heightTiles = TiledInt(map, "height");
  if (ctx.tileWidth <= 0 || ctx.tileHeight <= 0) return ctx.Fail("needs a tilewidth and tileheight above 0");
  if (ctx.widthTiles < 0 || ctx.heightTiles < 0) return ctx.Fail("bad map size");
  if (ctx.tileWidth > kMaxTilePixels || ctx.tileHeight > kMaxTilePixels)
    return ctx.Fail("tiles wider or higher than " + std::to_string(kMaxTilePixels) + " pixels");
  float unitsPerTile = 1;
  if (auto props = map.find("properties"); props != map.end() && props->is_array()) {
    for (const Json& p : *props) {
      if (JsonValueOr<std::string>(p, "name", std::string()) != "unitsPerTile") continue;
      auto v = p.find("value");
      float units = 0;
      if (v == p.end() || !ToFiniteFloat(*v, units) || !(units > 0) || units > kMaxWorldUnits)
        return ctx.Fail("map property unitsPerTile must be a number above 0");
      unitsPerTile = units;
    }
  }
  // The tile width alone sets the scale for both axes. With unitsPerTile 1 and tiles of 32x16
  // pixels a pixel is 1/32 unit, so a tile is 1 wide and 0.5 high.
  ctx.unitsPerPixel = unitsPerTile / static_cast<float>(ctx.tileWidth);
  // The whole map must fit the world's range, or its far edge would reach the physics as infinity.
  if (static_cast<double>(ctx.widthTiles) * unitsPerTile > kMaxWorldUnits ||
      static_cast<double>(ctx.heightTiles) * ctx.tileHeight * ctx.unitsPerPixel > kMaxWorldUnits)
    return ctx.Fail("a map of " + std::to_string(ctx.widthTiles) + "x" + std::to_string(ctx.heightTiles) +
                    " tiles is beyond the world's range");
  // Must come before the layers, as tile objects copy ctx.tilesets into their component.
  if (!ReadTiledTilesets(map, ctx)) return false;
  auto layers = map.find("layers");
  if (layers == map.end()) return ctx.Fail("no \"layers\"");
  // Ids are gathered first because a property may refer to an object in a later layer.
  if (!collectIds(*layers, ctx)) return false;
  objects = Json::array();
  for (const Json& layer : *layers) {
    Json desc;
    if (!ConvertTiledLayer(layer, {}, ctx, desc)) continue;  // left out; its fault is noted
    // A null description is a layer left out without a fault, unlike the false above.
    if (!desc.is_null()) objects.push_back(std::move(desc));
  }
  return true;
}

}  // namespace

std::shared_ptr<SceneData> CheckTiledMapText(const std::string& name, const std::string& file, const std::string& text,
                                             std::vector<std::string>& problems) {
  TiledContext ctx;
  ctx.file = file;
  ctx.folder = std::filesystem::path(file).parent_path();
  std::string problem;
  std::optional<Json> map = ParseJsonText(text, problem);
  Json objects;
  bool readable = false;
  if (!map) {
    ctx.Fail(problem);
  } else {
    try {
      readable = readMap(*map, ctx, objects);
    } catch (const JsonTypeError& e) {
      // A value of the wrong type in the map's own fields becomes an ordinary fault, so the caller
      // gets nullptr instead of an exception.
      readable = ctx.Fail(e.what());
    }
  }
  // Appended for readable maps too, after whatever the caller's list already holds; a non-null
  // result therefore does not mean a faultless map.
  problems.insert(problems.end(), ctx.errors.begin(), ctx.errors.end());
  if (!readable) return nullptr;
  auto data = std::make_shared<SceneData>();
  data->name = name;
  data->file = file;
  data->objects = std::move(objects);
  data->listedIds = std::move(ctx.listedIds);
  return data;
}

std::shared_ptr<SceneData> ReadTiledMapText(const std::string& name, const std::string& file, const std::string& text) {
  std::vector<std::string> problems;
  std::shared_ptr<SceneData> data = CheckTiledMapText(name, file, text, problems);
  for (const std::string& p : problems) LogError("map " + file + ": " + p);
  // Stricter than CheckTiledMapText: a single fault drops the scene, even when most of it was
  // built.
  return problems.empty() ? data : nullptr;
}

std::shared_ptr<SceneData> ReadTiledMap(const std::string& name, const std::string& file) {
  std::string text;
  if (!ReadWholeFile(file, text)) {
    LogError("map " + file + ": cannot be read");
    return nullptr;
  }
  return ReadTiledMapText(name, file, text);
}

}  // namespace eng
