// Tiled maps, loaded as a level is, on the shipped templates, animators, tables and tilesets:
// any text either becomes a scene that is checked, built (colliders into the physics world,
// the game's components made and started) and stepped, or is refused with an error naming the
// map.
#include "engine/core/SceneFiles.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsModule.hpp"
#include "engine/tiled/TiledMapReader.hpp"
#include "fuzz/FuzzGame.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = fuzz::PrepareGame();
  (void)ready;
  const std::string file = (fuzz::ShippedScenes() / "Fuzz.tmj").string();
  std::vector<std::string> problems;
  auto scene = eng::CheckTiledMapText("Fuzz", file, fuzz::Text(data, size), problems);
  if (!scene) return 0;
  eng::scenes::Check(*scene, problems);  // what --check-level does
  eng::World& world = eng::World::Get();
  if (eng::scenes::Build(*scene)) {
    world.RunStarts();
    eng::physics::Step(0.02f);
  }
  world.Clear();
  return 0;
}
