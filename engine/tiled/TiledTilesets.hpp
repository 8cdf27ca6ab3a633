#pragma once
// Reads a map's tilesets, embedded or in external .tsj files next to the map, into the
// context (as the TileLayer component takes them).
#include "engine/tiled/TiledContext.hpp"

namespace eng {

// Into ctx.tilesets; a map without tilesets is fine. False with the fault in ctx.errors on the
// first broken tileset (an unreadable .tsj names its file); the map cannot be drawn then.
bool ReadTiledTilesets(const Json& map, TiledContext& ctx);
// A file path written in the map, as the engine names files: inside the resources folder an
// asset path (relative, without extension: "Tiles/ground"), elsewhere in the assets folder
// relative to it ("scenes/art/tiles.png"), else absolute.
std::string TiledAssetPath(const std::filesystem::path& base, const std::string& relative);

}  // namespace eng
