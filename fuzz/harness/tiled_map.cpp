// Tiled maps: any text either becomes scene data that builds (colliders into the physics
// world included) or is refused with an error naming the map.
#include "engine/core/Layers.hpp"
#include "engine/core/SceneFiles.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsModule.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/tiled/TiledMapReader.hpp"
#include "fuzz/FuzzInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    fuzz::QuietLog();
    eng::physics::Install();
    eng::layers::Set({"Default", "Water", "UI", "Player", "Ground", "Obstacle", "Collision", "Item"});
    eng::PhysicsWorld::Get().Configure({});
    eng::SetTemplateResolver([](const std::string& path) -> std::shared_ptr<eng::Template> {
      if (path.empty() || path.size() > 64) return nullptr;
      return std::make_shared<eng::Template>(path, eng::Json::parse(R"({"name":"Copy"})"));
    });
    return true;
  }();
  (void)ready;
  // The folder does not exist: external tilesets and object templates are refused as unreadable.
  auto scene = eng::ReadTiledMapText("Fuzz", "/nonexistent/fuzz/Fuzz.tmj", fuzz::Text(data, size));
  if (!scene) return 0;
  eng::scenes::Build(*scene);
  eng::physics::Step(0.02f);
  eng::World::Get().Clear();
  return 0;
}
