// Tiled maps: any text either becomes scene data that builds (colliders into the physics
// world included) or is refused with an error naming the map.
#include "engine/core/SceneFiles.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsModule.hpp"
#include "engine/tiled/TiledMapReader.hpp"
#include "fuzz/FuzzWorld.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = fuzz::PrepareWorld(R"({"name":"Copy"})");
  (void)ready;
  // The folder does not exist: external tilesets and object templates are refused as unreadable.
  auto scene = eng::ReadTiledMapText("Fuzz", "/nonexistent/fuzz/Fuzz.tmj", fuzz::Text(data, size));
  if (!scene) return 0;
  eng::scenes::Build(*scene);
  eng::physics::Step(0.02f);
  eng::World::Get().Clear();
  return 0;
}
