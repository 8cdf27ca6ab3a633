#pragma once
// Reads a level made in the Tiled map editor (JSON map format, .tmj, Tiled 1.8 and later)
// as a scene: one root object per map layer (see TiledLayers and TiledObjects). Orthogonal
// maps only. The map property "unitsPerTile" (default 1) sets how many world units one tile
// is wide; the world's y axis points up with the map's bottom edge at y = 0.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneFiles.hpp"

namespace eng {

// Registered for ".tmj" scene files. A broken map is logged as an error naming the file and
// the layer or object at fault, and gives nullptr.
// `name` is the scene's name, `file` the map's path; the caller shares the result (scene cache).
std::shared_ptr<SceneData> ReadTiledMap(const std::string& name, const std::string& file);
// The same from text already read, for tools and tests.
std::shared_ptr<SceneData> ReadTiledMapText(const std::string& name, const std::string& file, const std::string& text);
// Reads on past broken layers, objects and properties, adding every fault to `problems`;
// gives what could be read (nullptr when nothing could: not JSON, not a map, bad tilesets).
std::shared_ptr<SceneData> CheckTiledMapText(const std::string& name, const std::string& file, const std::string& text,
                                             std::vector<std::string>& problems);

}  // namespace eng
