#pragma once
// Reads a map's tilesets, embedded or in external .tsj files next to the map, into the
// context (as the TileLayer component takes them).
#include "engine/tiled/TiledContext.hpp"

namespace eng {

bool ReadTiledTilesets(const Json& map, TiledContext& ctx);
// A file path written in the map, as the engine names files: relative to the assets folder
// when inside it, else absolute.
std::string TiledAssetPath(const std::filesystem::path& base, const std::string& relative);

}  // namespace eng
