// Tilesets, as a map embeds them or as a .tsj file holds them: read or refused, never thrown.
#include "engine/core/JsonText.hpp"
#include "engine/tiled/TiledContext.hpp"
#include "engine/tiled/TiledTilesets.hpp"
#include "fuzz/FuzzInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string problem;
  std::optional<eng::Json> tileset = eng::ParseJsonText(fuzz::Text(data, size), problem);
  if (!tileset) return 0;
  if (tileset->is_object() && !tileset->contains("firstgid")) (*tileset)["firstgid"] = 1;
  eng::Json map = {{"tilesets", eng::Json::array({std::move(*tileset)})}};
  eng::TiledContext ctx;
  ctx.file = "/nonexistent/fuzz/Fuzz.tmj";
  ctx.folder = "/nonexistent/fuzz";
  try {
    eng::ReadTiledTilesets(map, ctx);
  } catch (const eng::JsonTypeError& e) {
    // The map reader catches these at its edge; reaching here is fine.
  }
  return 0;
}
