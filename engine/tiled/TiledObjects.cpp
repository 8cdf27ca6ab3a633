/*
 * Turns one Tiled object into an object description. ConvertTiledObject checks the id, builds the
 * text that names the object in faults and catches type errors; convertObject merges a Tiled
 * template, finds the anchor or centre in pixels, converts it to world units and reads the
 * properties. It then either sets fields of an engine template or builds components itself.
 * Tiled's angles run clockwise with y down, so they are negated for the y-up world. After a false
 * return `out` may be half filled and must be dropped.
 */
#include "engine/tiled/TiledObjects.hpp"

#include <cmath>

#include "engine/assets/PackagedFile.hpp"
#include "engine/core/JsonText.hpp"
#include "engine/core/JsonValue.hpp"
#include "engine/core/Template.hpp"
#include "engine/tiled/TiledProperties.hpp"

namespace eng {

namespace {

// A missing number counts as 0, so an object without width and height ends up with no box.
float num(const Json& o, const char* key) { return JsonValueOr<float>(o, key, 0.0f); }

// Tiled's own object templates (.tj): the template's object, overridden by this one.
bool mergeTiledTemplate(const Json& raw, Json& out, TiledContext& ctx, const std::string& where) {
  out = raw;
  auto it = raw.find("template");
  if (it == raw.end()) return true;
  if (!it->is_string()) return ctx.Fail(where + ": \"template\" must be a file name");
  std::string text;
  std::filesystem::path path = ctx.folder / it->get<std::string>();
  if (!ReadWholeFile(path, text)) return ctx.Fail(where + ": Tiled template '" + it->get<std::string>() + "' cannot be read");
  std::string problem;
  Json tj = ParseJsonText(text, problem).value_or(Json());
  if (!tj.is_object() || !tj.contains("object") || !tj["object"].is_object())
    return ctx.Fail(where + ": Tiled template '" + it->get<std::string>() + "' is not a JSON object template");
  if (tj["object"].contains("gid")) return ctx.Fail(where + ": Tiled templates of tile objects are not supported");
  out = tj["object"];
  // Keys of the object, its id and position among them, replace those of the template.
  // "properties" is held back because replacing the whole list would lose the template's entries.
  for (auto kv = raw.begin(); kv != raw.end(); ++kv) {
    if (kv.key() == "template" || kv.key() == "properties") continue;
    out[kv.key()] = *kv;
  }
  // Properties merge by name, the object's own winning.
  if (raw.contains("properties") && raw["properties"].is_array()) {
    // With speed 1 and tag "a" in the template and speed 3 on the object, the merged list has
    // speed 3 and tag "a".
    Json merged = out.value("properties", Json::array());
    for (const Json& p : raw["properties"]) {
      bool replaced = false;
      for (Json& q : merged)
        if (JsonValueOr<std::string>(q, "name", std::string()) == JsonValueOr<std::string>(p, "name", std::string()))
          q = p, replaced = true;
      if (!replaced) merged.push_back(p);
    }
    out["properties"] = std::move(merged);
  }
  return true;
}

// Local points are only scaled and flipped to y up, as the object's own rotation will turn them.
// World points get no such help, so they are turned and moved here: at 90 degrees c is 0 and s is
// -1, which takes (1, 0) to (0, -1) before the origin is added, a clockwise quarter turn.
Json pointList(const Json& points, const TiledContext& ctx, bool world, Vec2 origin, float rotationDeg) {
  Json list = Json::array();
  float c = std::cos(-rotationDeg * kDegToRad), s = std::sin(-rotationDeg * kDegToRad);
  for (const Json& p : points) {
    Vec2 v = ctx.ToWorldOffset(num(p, "x"), num(p, "y"));
    if (world) v = Vec2{origin.x + c * v.x - s * v.y, origin.y + s * v.x + c * v.y};
    // The negated test also catches NaN, which fails every comparison. The throw ends in
    // ConvertTiledObject as a fault of this one object.
    if (!(std::fabs(v.x) <= kMaxWorldUnits && std::fabs(v.y) <= kMaxWorldUnits))
      throw JsonTypeError("a point beyond the world's range");
    list.push_back({v.x, v.y});
  }
  return list;
}

Json ellipsePoints(Vec2 size) {
  Json list = Json::array();
  for (int i = 0; i < 16; ++i) {
    float a = 2.0f * 3.14159265f * static_cast<float>(i) / 16.0f;
    list.push_back({0.5f * size.x * std::cos(a), 0.5f * size.y * std::sin(a)});
  }
  return list;
}

}  // namespace

bool IsTiledCollisionLayer(const std::string& name) {
  return name == "Ground" || name == "Obstacle" || name == "Collision" || name == "Water";
}

namespace {

bool convertObject(const Json& raw, const TiledLayerPlace& layer, TiledContext& ctx, Json& out, const std::string& where);

}  // namespace

bool ConvertTiledObject(const Json& raw, const TiledLayerPlace& layer, TiledContext& ctx, Json& out) {
  std::string where = "layer '" + layer.name + "'";
  if (!raw.is_object() || !raw.contains("id") || !raw["id"].is_number_integer())
    return ctx.Fail(where + ": an object without an id");
  where += ", object " + std::to_string(raw["id"].get<long long>());
  if (raw.contains("name") && raw["name"].is_string() && !raw["name"].get<std::string>().empty())
    where += " '" + raw["name"].get<std::string>() + "'";
  try {
    return convertObject(raw, layer, ctx, out, where);
  } catch (const JsonTypeError& e) {
    // Any wrongly typed value further down costs only this object, not the map.
    return ctx.Fail(where + ": " + e.what());
  }
}

namespace {

bool convertObject(const Json& raw, const TiledLayerPlace& layer, TiledContext& ctx, Json& out, const std::string& where) {
  Json o;
  if (!mergeTiledTemplate(raw, o, ctx, where)) return false;

  std::string cls = JsonValueOr<std::string>(o, "class", std::string());
  if (cls.empty()) cls = JsonValueOr<std::string>(o, "type", std::string());
  std::string name = JsonValueOr<std::string>(o, "name", std::string());
  float x = num(o, "x"), y = num(o, "y"), w = num(o, "width"), h = num(o, "height"), rot = num(o, "rotation");
  bool point = JsonValueOr<bool>(o, "point", false), ellipse = JsonValueOr<bool>(o, "ellipse", false), tile = o.contains("gid");
  const Json* polygon = o.contains("polygon") ? &o["polygon"] : nullptr;
  const Json* polyline = o.contains("polyline") ? &o["polyline"] : nullptr;
  // One side other than 0 is enough, so a flat rectangle still counts as boxed. Points and line
  // shapes keep their own position whatever their width says.
  bool boxed = !point && !polygon && !polyline && (w != 0 || h != 0);
  if ((polygon && !polygon->is_array()) || (polyline && !polyline->is_array()))
    return ctx.Fail(where + ": its points must be a list");

  // The centre of a box, turned about the object's anchor as Tiled turns it (clockwise, y down).
  float ax = x, ay = y;
  if (boxed) {
    // Tile objects are anchored at the bottom left, other boxes at the top left, hence the sign of
    // dy. A 40x20 rectangle at (100, 50) has its centre at (120, 60), a tile object there at (120,
    // 40). Turned by 90 degrees, the rectangle's centre is (90, 70).
    float dx = w * 0.5f, dy = tile ? -h * 0.5f : h * 0.5f;
    float c = std::cos(rot * kDegToRad), s = std::sin(rot * kDegToRad);
    ax += c * dx - s * dy;
    ay += s * dx + c * dy;
  }
  Vec2 pos = ctx.ToWorld(ax, ay);
  Vec2 size{w * ctx.unitsPerPixel, h * ctx.unitsPerPixel};
  // The sum is checked as well, since a position within range can leave it once the offsets of the
  // layer and its groups are added.
  if (!ctx.InWorld(pos, where) || !ctx.InWorld(size, where) || !ctx.InWorld(layer.worldOffset + pos, where)) return false;
  if (!std::isfinite(rot)) return ctx.Fail(where + ": bad rotation");

  out = Json::object();
  out["id"] = raw["id"];
  // Unnamed template copies keep the template's name.
  if (!name.empty() || cls.empty()) out["name"] = !name.empty() ? name : layer.name;
  if (!name.empty()) ctx.listedIds.push_back(std::to_string(raw["id"].get<long long>()));
  out["position"] = {pos.x, pos.y};
  if (rot != 0) out["rotation"] = -rot;
  if (!cls.empty()) {
    // Looked up now so that the fault can name the map object.
    if (!ResolveTemplate(cls)) return ctx.Fail(where + ": template '" + cls + "' not found");
    out["template"] = cls;
  }
  TiledObjectOptions options;
  // The options have to be known before size and points are placed. One bad property drops the
  // whole object here, although the good ones were taken.
  if (!ReadTiledProperties(o, out, options, ctx, where)) return false;
  // Comes after the properties, so the measured size wins over a property that sets the same
  // field.
  if (!options.sizeField.empty()) out["set"][options.sizeField] = {size.x, size.y};

  const Json* points = polygon ? polygon : polyline;
  if (!cls.empty()) {
    // A copy of a template gets no components from here; its shape only reaches it through the
    // fields that the options name.
    if (points) out["set"][options.pointsField] = pointList(*points, ctx, options.pointsInWorld, layer.worldOffset + pos, rot);
    return true;
  }
  Json components = Json::array();
  if (tile) {
    if (!o["gid"].is_number_unsigned()) return ctx.Fail(where + ": bad tile id");
    if (ctx.tilesets.empty()) return ctx.Fail(where + ": a tile object, but the map has no tileset");
    // A single cell of the object's size. The position is the centre, so the origin goes back by
    // half: a 2x1 object starts at (-1, -0.5).
    components.push_back({{"type", "TileLayer"},
                          {"tilesets", ctx.tilesets},
                          {"width", 1},
                          {"height", 1},
                          {"gids", Json::array({o["gid"]})},
                          {"cellSize", {size.x, size.y}},
                          {"origin", {-0.5f * size.x, -0.5f * size.y}},
                          {"order", ctx.layerOrder},
                          {"opacity", layer.opacity},
                          {"visible", JsonValueOr<bool>(o, "visible", true)}});
    AppendTileRenderer(components);
  } else if (layer.collision) {
    // A "layer" property has already been read and takes precedence over the layer's name.
    if (!out.contains("layer")) out["layer"] = layer.name;
    // Passed with no origin and no rotation, as collider points stay local and turn with the
    // object.
    if (polygon) components.push_back({{"type", "PolygonCollider2D"}, {"points", pointList(*polygon, ctx, false, {}, 0)}});
    else if (polyline) components.push_back({{"type", "EdgeCollider2D"}, {"points", pointList(*polyline, ctx, false, {}, 0)}});
    else if (boxed && ellipse && w == h) components.push_back({{"type", "CircleCollider2D"}, {"radius", size.x * 0.5f}});
    else if (boxed && ellipse) components.push_back({{"type", "PolygonCollider2D"}, {"points", ellipsePoints(size)}});
    else if (boxed) components.push_back({{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}});
  }
  if (!components.empty()) out["components"] = std::move(components);
  return true;
}

}  // namespace

}  // namespace eng
