/*
 * Turns the layers of a Tiled map into scene object descriptions in JSON. ConvertTiledLayer guards
 * each layer against type errors and passes it to convertLayer, which places it and branches on
 * its kind; groups call back into ConvertTiledLayer for their children. Tile layers become a
 * TileLayer component, plus merged box colliders when the layer's name marks it as a collision
 * layer. The shared TiledContext carries the layer order, the group depth and the faults, so
 * layers must be converted in map order.
 */
#include "engine/tiled/TiledLayers.hpp"

#include <cmath>
#include <vector>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/JsonValue.hpp"
#include "engine/core/Layers.hpp"
#include "engine/log/Log.hpp"
#include "engine/tiled/TileRects.hpp"
#include "engine/tiled/TiledObjects.hpp"
#include "engine/tiled/TiledProperties.hpp"

namespace eng {

namespace {

// 67,108,864 tiles, or 256 MiB of 32-bit ids. Sizes are multiplied in 64 bits before the
// comparison, so a huge width and height cannot wrap to a small product.
constexpr long long kMaxLayerTiles = 1LL << 26;

// Collects six bits per character and emits a byte whenever eight are waiting: "AQAA" gives 1, 0,
// 0. Padding and line breaks add no bits, and fewer than eight bits left at the end are dropped.
// `buf` is unsigned because old bits are shifted out of its top.
bool base64(const std::string& in, std::vector<uint8_t>& out) {
  out.clear();
  unsigned buf = 0;
  int bits = 0;
  for (char ch : in) {
    int v;
    if (ch >= 'A' && ch <= 'Z') v = ch - 'A';
    else if (ch >= 'a' && ch <= 'z') v = ch - 'a' + 26;
    else if (ch >= '0' && ch <= '9') v = ch - '0' + 52;
    else if (ch == '+') v = 62;
    else if (ch == '/') v = 63;
    else if (ch == '=' || ch == '\n' || ch == '\r' || ch == ' ') continue;
    else return false;
    buf = (buf << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>((buf >> bits) & 0xff));
    }
  }
  return true;
}

// The tile ids of a layer or chunk, `count` of them.
bool readGids(const Json& src, const Json& layer, size_t count, std::vector<uint32_t>& out, TiledContext& ctx,
              const std::string& where) {
  // `src` is the layer itself or one of its chunks and holds the data; the compression setting is
  // read from `layer` in both cases.
  auto data = src.find("data");
  if (data == src.end()) return ctx.Fail(where + ": no tile data");
  out.clear();
  if (data->is_array()) {
    // Negative and fractional numbers fail this test, so the list cannot smuggle them into an
    // unsigned id.
    for (const Json& g : *data) {
      if (!g.is_number_unsigned()) return ctx.Fail(where + ": tile data must be whole numbers");
      out.push_back(g.get<uint32_t>());
    }
  } else if (data->is_string()) {
    std::string compression = JsonValueOr<std::string>(layer, "compression", std::string());
    if (!compression.empty())
      return ctx.Fail(where + ": " + compression +
                      "-compressed tile data can't be read; save the layer as CSV or uncompressed Base64");
    std::vector<uint8_t> bytes;
    if (!base64(data->get<std::string>(), bytes) || bytes.size() % 4 != 0) return ctx.Fail(where + ": broken Base64 tile data");
    // Ids are stored low byte first: 01 00 00 80 becomes 0x80000001, tile 1 with its top flip bit
    // set. The last byte is widened to unsigned before the shift, as shifting it by 24 as an int
    // could reach the sign bit.
    for (size_t i = 0; i + 3 < bytes.size(); i += 4)
      out.push_back(bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) | (static_cast<uint32_t>(bytes[i + 3]) << 24));
  } else {
    return ctx.Fail(where + ": tile data must be a list or Base64 text");
  }
  // Callers index the result by width and height, so a list of another length must not get
  // through.
  if (out.size() != count)
    return ctx.Fail(where + ": " + std::to_string(out.size()) + " tiles where its size needs " + std::to_string(count));
  return true;
}

// Builds the components of a tile layer, and stores them in `desc` only once nothing more can
// fail. A wrong JSON type throws out of here and is caught in ConvertTiledLayer.
bool tileLayer(const Json& layer, Json& desc, const TiledObjectOptions& options, TiledContext& ctx, const std::string& where) {
  std::string name = JsonValueOr<std::string>(layer, "name", std::string());
  int startX = 0, startY = 0, w = TiledInt(layer, "width"), h = TiledInt(layer, "height");
  std::vector<uint32_t> gids;
  if (auto chunks = layer.find("chunks"); chunks != layer.end()) {
    // An infinite map: chunks placed in the layer's bounds.
    if (!chunks->is_array()) return ctx.Fail(where + ": \"chunks\" must be a list");
    startX = TiledInt(layer, "startx");
    startY = TiledInt(layer, "starty");
    // Unlike a finite layer, one with chunks may have zero size: it then has no cells, and any
    // chunk in it is out of bounds.
    if (w < 0 || h < 0 || static_cast<long long>(w) * h > kMaxLayerTiles) return ctx.Fail(where + ": bad size");
    gids.assign(static_cast<size_t>(w) * h, 0);
    std::vector<uint32_t> part;
    for (const Json& chunk : *chunks) {
      if (!chunk.is_object()) return ctx.Fail(where + ": a chunk that is not a JSON object");
      // In 64 bits: chunk and layer bounds near the int limits must not wrap round.
      const long long cx = TiledInt(chunk, "x"), cy = TiledInt(chunk, "y");
      const long long cw = TiledInt(chunk, "width"), ch = TiledInt(chunk, "height");
      if (cw <= 0 || ch <= 0 || cx < startX || cy < startY || cx + cw > static_cast<long long>(startX) + w ||
          cy + ch > static_cast<long long>(startY) + h)
        return ctx.Fail(where + ": a chunk outside the layer's bounds");
      // The bounds check above also keeps the chunk's tile count within the layer's limit.
      if (!readGids(chunk, layer, static_cast<size_t>(cw) * ch, part, ctx, where)) return false;
      // Chunk positions are in map tiles and may be negative: with startX -16, a chunk at x 0
      // begins in grid column 16. Cells that no chunk covers stay 0.
      for (int r = 0; r < ch; ++r)
        for (int c = 0; c < cw; ++c)
          gids[static_cast<size_t>(cy - startY + r) * w + (cx - startX + c)] = part[static_cast<size_t>(r) * cw + c];
    }
  } else {
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > kMaxLayerTiles) return ctx.Fail(where + ": bad size");
    if (!readGids(layer, layer, static_cast<size_t>(w) * h, gids, ctx, where)) return false;
  }
  // Without tilesets `lowest` keeps its maximum, so any non-empty cell is a fault. The mask takes
  // the flip bits off before the comparison.
  uint32_t lowest = 0xffffffffu;
  for (const Json& t : ctx.tilesets) lowest = std::min(lowest, t["firstGid"].get<uint32_t>());
  for (uint32_t g : gids) {
    uint32_t id = g & 0x0fffffffu;
    if (id != 0 && id < lowest) return ctx.Fail(where + ": tile id " + std::to_string(id) + " belongs to no tileset");
  }

  Vec2 cell = ctx.CellSize();
  // Rows between the map's bottom edge and the layer's: in a map 20 high, a layer from row -16
  // with height 32 ends at row 16, so its bottom is 4 cells up. Doubles keep sums near the int
  // limits from overflowing.
  const double bottomRow = static_cast<double>(ctx.heightTiles) - (static_cast<double>(startY) + h);
  Vec2 origin{static_cast<float>(startX * static_cast<double>(cell.x)), static_cast<float>(bottomRow * cell.y)};
  // The corner opposite `origin`; with both in range, every cell between them is too.
  const Vec2 far{static_cast<float>((static_cast<double>(startX) + w) * cell.x), static_cast<float>((bottomRow + h) * cell.y)};
  if (!ctx.InWorld(origin, where) || !ctx.InWorld(far, where)) return false;
  std::string tint = TiledColor(JsonValueOr<std::string>(layer, "tintcolor", std::string()));
  Json components = Json::array();
  // The ids go in with their flip bits, which TileLayer::Resolve needs.
  Json drawing = {{"type", "TileLayer"},
                  {"tilesets", ctx.tilesets},
                  {"width", w},
                  {"height", h},
                  {"gids", gids},
                  {"cellSize", {cell.x, cell.y}},
                  {"origin", {origin.x, origin.y}},
                  {"opacity", JsonValueOr<double>(layer, "opacity", 1.0)},
                  {"visible", JsonValueOr<bool>(layer, "visible", true)},
                  {"order", ctx.layerOrder}};
  if (!tint.empty()) drawing["tint"] = tint;
  components.push_back(std::move(drawing));
  AppendTileRenderer(components);

  // The name doubles as the physics layer's name, so it must exist in the project. A "layer"
  // already in `desc` takes precedence over it.
  if (IsTiledCollisionLayer(name)) {
    if (layers::NameToLayer(name) < 0) return ctx.Fail(where + ": '" + name + "' is not among the project's layers");
    if (!desc.contains("layer")) desc["layer"] = name;
    std::vector<uint8_t> filled(gids.size());
    for (size_t i = 0; i < gids.size(); ++i) filled[i] = (gids[i] & 0x0fffffffu) != 0;
    // Colliders use the same object-relative origin as the drawn grid, so the two line up. Rows
    // are turned over: with h 10, a rectangle at row 8 of height 2 has 0 rows below it and starts
    // at the origin.
    for (const TileRect& r : MergeTiles(filled, w, h)) {
      Vec2 size{r.width * cell.x, r.height * cell.y};
      Vec2 centre{origin.x + r.col * cell.x + size.x * 0.5f, origin.y + (h - r.row - r.height) * cell.y + size.y * 0.5f};
      components.push_back({{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}, {"offset", {centre.x, centre.y}}});
      if (options.boxes3D)
        components.push_back({{"type", "BoxCollider3D"}, {"size", {size.x, size.y, 1}}, {"center", {centre.x, centre.y, 0}}});
    }
  }
  desc["components"] = std::move(components);
  return true;
}

}  // namespace

namespace {

// Declared ahead because it and ConvertTiledLayer call each other for nested groups.
bool convertLayer(const Json& layer, Vec2 parentWorld, TiledContext& ctx, Json& out, const std::string& where);

}  // namespace

// True with `out` still null means the layer was read but yields no object, as for image layers;
// false means a fault was recorded.
bool ConvertTiledLayer(const Json& layer, Vec2 parentWorld, TiledContext& ctx, Json& out) {
  out = nullptr;
  if (!layer.is_object()) return ctx.Fail("a layer that is not a JSON object");
  // Reading the name can itself throw, so a plain label is ready for the message.
  std::string where = "layer";
  try {
    where = "layer '" + JsonValueOr<std::string>(layer, "name", std::string()) + "'";
    return convertLayer(layer, parentWorld, ctx, out, where);
  } catch (const JsonTypeError& e) {
    // Nested layers come through here as well, so a type error costs the innermost layer it occurs
    // in and not the group around it.
    return ctx.Fail(where + ": " + e.what());
  }
}

namespace {

// Fills `out` only at the end, so a failed layer leaves no half-built object behind.
bool convertLayer(const Json& layer, Vec2 parentWorld, TiledContext& ctx, Json& out, const std::string& where) {
  std::string name = JsonValueOr<std::string>(layer, "name", std::string());
  std::string type = JsonValueOr<std::string>(layer, "type", std::string());
  Json desc = Json::object();
  desc["name"] = name;
  // Checked as doubles before narrowing, since a huge offset might not fit a float.
  const double dx = JsonValueOr<double>(layer, "offsetx", 0.0), dy = JsonValueOr<double>(layer, "offsety", 0.0);
  if (std::fabs(dx * ctx.unitsPerPixel) > kMaxWorldUnits || std::fabs(dy * ctx.unitsPerPixel) > kMaxWorldUnits)
    return ctx.Fail(where + ": an offset beyond the world's range");
  Vec2 offset = ctx.ToWorldOffset(static_cast<float>(dx), static_cast<float>(dy));
  desc["position"] = {offset.x, offset.y};
  // `desc` holds the offset from the parent, while `world` adds up the offsets of all enclosing
  // groups for the range checks and the children.
  Vec2 world = parentWorld + offset;
  if (!ctx.InWorld(world, where)) return false;
  TiledObjectOptions options;
  // A bad layer property is noted; the layer's objects are still read for their own faults.
  ReadTiledProperties(layer, desc, options, ctx, where);
  // Groups and object layers take a number too, so the order rises through the whole map, with a
  // group before its children.
  ++ctx.layerOrder;

  if (type == "tilelayer") {
    if (!tileLayer(layer, desc, options, ctx, where)) return false;
  } else if (type == "objectgroup") {
    auto objects = layer.find("objects");
    if (objects != layer.end() && !objects->is_array()) return ctx.Fail(where + ": \"objects\" must be a list");
    TiledLayerPlace place{name, IsTiledCollisionLayer(name), world, JsonValueOr<double>(layer, "opacity", 1.0)};
    // Tested once before the loop, so a missing project layer gives one fault rather than one per
    // object.
    if (place.collision && layers::NameToLayer(name) < 0)
      return ctx.Fail(where + ": '" + name + "' is not among the project's layers");
    Json children = Json::array();
    if (objects != layer.end()) {
      for (const Json& o : *objects) {
        Json child;
        if (!ConvertTiledObject(o, place, ctx, child)) continue;  // left out; its fault is noted
        children.push_back(std::move(child));
      }
    }
    desc["children"] = std::move(children);
  } else if (type == "group") {
    auto layers = layer.find("layers");
    if (layers == layer.end() || !layers->is_array()) return ctx.Fail(where + ": a group needs a \"layers\" list");
    // The depth is 0 at the top: 32 nested groups are read and the 33rd is refused.
    if (ctx.groupDepth >= kMaxTiledGroupDepth)
      return ctx.Fail(where + ": groups nested deeper than " + std::to_string(kMaxTiledGroupDepth));
    // Must be matched by the decrement after the loop; a return between the two would leave later
    // groups counted too deep.
    ++ctx.groupDepth;
    Json children = Json::array();
    for (const Json& l : *layers) {
      Json child;
      if (!ConvertTiledLayer(l, world, ctx, child)) continue;
      // A null child is an image layer, which is no fault but has nothing to add.
      if (!child.is_null()) children.push_back(std::move(child));
    }
    --ctx.groupDepth;
    desc["children"] = std::move(children);
  } else if (type == "imagelayer") {
    LogWarning(ctx.file + ": " + where + ": image layers are not drawn; use a tile layer or a sprite object");
    return true;
  } else {
    return ctx.Fail(where + ": unknown layer type '" + type + "'");
  }
  out = std::move(desc);
  return true;
}

}  // namespace

}  // namespace eng
