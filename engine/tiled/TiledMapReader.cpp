#include "engine/tiled/TiledMapReader.hpp"

#include "engine/assets/PackagedFile.hpp"
#include "engine/core/JsonText.hpp"
#include "engine/log/Log.hpp"
#include "engine/tiled/TiledContext.hpp"
#include "engine/tiled/TiledLayers.hpp"
#include "engine/tiled/TiledTilesets.hpp"

namespace eng {

namespace {

int intOf(const Json& v, const char* key) {
  auto it = v.find(key);
  return it != v.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// Every object id in the layers, so references can be checked before anything is built.
bool collectIds(const Json& layers, TiledContext& ctx) {
  if (!layers.is_array()) return ctx.Fail("\"layers\" must be a list");
  for (const Json& layer : layers) {
    if (!layer.is_object()) continue;
    if (auto sub = layer.find("layers"); sub != layer.end() && !collectIds(*sub, ctx)) return false;
    auto objects = layer.find("objects");
    if (objects == layer.end() || !objects->is_array()) continue;
    for (const Json& o : *objects) {
      if (!o.is_object() || !o.contains("id") || !o["id"].is_number_integer()) continue;
      long long id = o["id"].get<long long>();
      if (!ctx.objectIds.insert(id).second)
        return ctx.Fail("layer '" + layer.value("name", std::string()) + "': object id " + std::to_string(id) + " is used twice");
    }
  }
  return true;
}

bool readMap(const Json& map, TiledContext& ctx, Json& objects) {
  if (!map.is_object()) return ctx.Fail("not a Tiled map (the top level is not an object)");
  if (map.value("type", std::string("map")) != "map") return ctx.Fail("not a Tiled map");
  std::string orientation = map.value("orientation", std::string("orthogonal"));
  if (orientation != "orthogonal") return ctx.Fail("only orthogonal maps can be read, not " + orientation);
  ctx.tileWidth = intOf(map, "tilewidth");
  ctx.tileHeight = intOf(map, "tileheight");
  ctx.widthTiles = intOf(map, "width");
  ctx.heightTiles = intOf(map, "height");
  if (ctx.tileWidth <= 0 || ctx.tileHeight <= 0) return ctx.Fail("needs a tilewidth and tileheight above 0");
  if (ctx.widthTiles < 0 || ctx.heightTiles < 0) return ctx.Fail("bad map size");
  float unitsPerTile = 1;
  if (auto props = map.find("properties"); props != map.end() && props->is_array()) {
    for (const Json& p : *props) {
      if (p.value("name", std::string()) != "unitsPerTile") continue;
      auto v = p.find("value");
      if (v == p.end() || !v->is_number() || !(v->get<float>() > 0)) return ctx.Fail("map property unitsPerTile must be a number above 0");
      unitsPerTile = v->get<float>();
    }
  }
  ctx.unitsPerPixel = unitsPerTile / static_cast<float>(ctx.tileWidth);
  if (!ReadTiledTilesets(map, ctx)) return false;
  auto layers = map.find("layers");
  if (layers == map.end()) return ctx.Fail("no \"layers\"");
  if (!collectIds(*layers, ctx)) return false;
  objects = Json::array();
  for (const Json& layer : *layers) {
    Json desc;
    if (!ConvertTiledLayer(layer, {}, ctx, desc)) return false;
    if (!desc.is_null()) objects.push_back(std::move(desc));
  }
  return true;
}

}  // namespace

std::shared_ptr<SceneData> ReadTiledMapText(const std::string& name, const std::string& file, const std::string& text) {
  TiledContext ctx;
  ctx.file = file;
  ctx.folder = std::filesystem::path(file).parent_path();
  std::string problem;
  std::optional<Json> map = ParseJsonText(text, problem);
  Json objects;
  if (!map) ctx.Fail(problem);
  else readMap(*map, ctx, objects);
  if (!ctx.error.empty()) {
    LogError("map " + file + ": " + ctx.error);
    return nullptr;
  }
  auto data = std::make_shared<SceneData>();
  data->name = name;
  data->file = file;
  data->objects = std::move(objects);
  data->listedIds = std::move(ctx.listedIds);
  return data;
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
