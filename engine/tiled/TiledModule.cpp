/*
 * Registers the TileLayer type and the ".tmj" reader on the first call; a static flag makes later
 * calls do nothing.
 */
#include "engine/tiled/TiledModule.hpp"

#include "engine/core/SceneFiles.hpp"
#include "engine/tiled/TileLayer.hpp"
#include "engine/tiled/TiledMapReader.hpp"

namespace eng::tiled {

void Install() {
  static bool done = false;
  if (done) return;
  done = true;
  TileLayer::RegisterType();
  scenes::RegisterFormat(".tmj", ReadTiledMap);
}

}  // namespace eng::tiled
