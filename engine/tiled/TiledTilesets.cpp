/*
 * Builds the tileset list that tile drawing uses and turns paths written in map files into engine
 * names. Each entry takes its values from the map itself or from an external file, and `base`
 * follows that choice so that an image is looked for beside the file that names it. The first
 * fault ends the reading.
 */
#include "engine/tiled/TiledTilesets.hpp"

#include "engine/assets/Folders.hpp"
#include "engine/assets/PackagedFile.hpp"
#include "engine/core/JsonText.hpp"
#include "engine/core/JsonValue.hpp"

namespace eng {

namespace {

// `p` relative to `folder`, or empty when outside it.
std::filesystem::path inside(const std::filesystem::path& p, const std::filesystem::path& folder) {
  if (folder.empty()) return {};
  // Works on the text of the paths alone, without touching the disk. Both must be absolute and `p`
  // normalised, or the result would be empty or misleading.
  std::filesystem::path rel = p.lexically_relative(folder.lexically_normal());
  // Relative to /game/res, /game/res/a.png gives "a.png" and is inside; /game/b.png gives
  // "../b.png" and is not.
  return !rel.empty() && *rel.begin() != ".." ? rel : std::filesystem::path();
}

}  // namespace

std::string TiledAssetPath(const std::filesystem::path& base, const std::string& relative) {
  std::filesystem::path p = std::filesystem::absolute(base / relative).lexically_normal();
  // Tested before the assets folder, because if resources lie within assets the second test would
  // match too and keep the extension.
  if (auto rel = inside(p, std::filesystem::absolute(folders::ResourcesFolder())); !rel.empty())
    return rel.replace_extension().generic_string();
  if (auto rel = inside(p, std::filesystem::absolute(folders::AssetsFolder())); !rel.empty()) return rel.generic_string();
  return p.generic_string();
}

bool ReadTiledTilesets(const Json& map, TiledContext& ctx) {
  auto list = map.find("tilesets");
  if (list == map.end()) return true;
  if (!list->is_array()) return ctx.Fail("\"tilesets\" must be a list");
  for (const Json& entry : *list) {
    // The first id belongs to the map, not the tileset, so it is read from the entry even when the
    // rest comes from a file.
    if (!entry.is_object() || !entry.contains("firstgid") || !entry["firstgid"].is_number_unsigned())
      return ctx.Fail("a tileset without a valid \"firstgid\"");
    Json ts = entry;
    std::filesystem::path base = ctx.folder;
    std::string label = JsonValueOr<std::string>(entry, "name", "(unnamed)");
    if (auto src = entry.find("source"); src != entry.end()) {
      if (!src->is_string()) return ctx.Fail("tileset source must be a file name");
      std::string source = src->get<std::string>();
      // Faults from here on name the file, as an entry with a source may carry no name.
      label = source;
      std::filesystem::path path = ctx.folder / source;
      // Checked before reading so that an XML tileset gets advice on exporting instead of a parse
      // error.
      if (path.extension() != ".tsj" && path.extension() != ".json")
        return ctx.Fail("tileset '" + source + "': only JSON tilesets (.tsj) can be read; export it as JSON");
      std::string text;
      if (!ReadWholeFile(path, text)) return ctx.Fail("tileset '" + source + "' cannot be read");
      std::string problem;
      std::optional<Json> parsed = ParseJsonText(text, problem);
      if (!parsed) return ctx.Fail("tileset '" + source + "' is " + problem);
      if (!parsed->is_object()) return ctx.Fail("tileset '" + source + "' is not a JSON object");
      // Replaces the embedded values entirely; nothing is merged from the entry.
      ts = std::move(*parsed);
      base = path.parent_path();
    }
    auto image = ts.find("image");
    if (image == ts.end() || !image->is_string())
      return ctx.Fail("tileset '" + label + "': only tilesets made from one image can be drawn (not image collections)");
    int tw = TiledInt(ts, "tilewidth"), th = TiledInt(ts, "tileheight"), columns = TiledInt(ts, "columns");
    if (tw <= 0 || th <= 0 || columns <= 0) return ctx.Fail("tileset '" + label + "': needs tilewidth, tileheight and columns");
    Json out = {{"firstGid", entry["firstgid"].get<uint32_t>()},
                {"image", TiledAssetPath(base, image->get<std::string>())},
                {"imageFile", std::filesystem::absolute(base / image->get<std::string>()).lexically_normal().generic_string()},
                {"imageWidth", TiledInt(ts, "imagewidth")},
                {"imageHeight", TiledInt(ts, "imageheight")},
                {"tileWidth", tw},
                {"tileHeight", th},
                {"columns", columns},
                {"tileCount", TiledInt(ts, "tilecount")},
                {"margin", TiledInt(ts, "margin")},
                {"spacing", TiledInt(ts, "spacing")}};
    ctx.tilesets.push_back(std::move(out));
  }
  return true;
}

}  // namespace eng
