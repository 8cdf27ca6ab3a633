// Scene and template JSON: any document either builds objects (with errors naming the place)
// or is refused; nothing throws past the builder and nothing aborts.
#include "engine/core/JsonText.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsModule.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "fuzz/FuzzInput.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    fuzz::QuietLog();
    eng::physics::Install();
    eng::layers::Set({"Default", "Water", "UI", "Player", "Ground", "Obstacle", "Collision", "Item"});
    eng::PhysicsWorld::Get().Configure({});
    // A template naming another resolves to a small one, so nesting of templates is reached too.
    eng::SetTemplateResolver([](const std::string& path) -> std::shared_ptr<eng::Template> {
      if (path.empty() || path.size() > 64) return nullptr;
      return std::make_shared<eng::Template>(path, eng::Json::parse(R"({"name":"Inner","template":"Again"})"));
    });
    return true;
  }();
  (void)ready;
  std::string problem;
  std::optional<eng::Json> doc = eng::ParseJsonText(fuzz::Text(data, size), problem);
  if (!doc || !doc->is_object()) return 0;
  eng::Template tpl("Fuzz/Input", std::move(*doc));
  eng::Instantiate(tpl);
  eng::physics::Step(0.02f);  // bodies and shapes made from the fields meet the physics library
  eng::World::Get().Clear();
  return 0;
}
