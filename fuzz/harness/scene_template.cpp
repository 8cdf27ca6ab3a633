// Scene and template JSON: any document either builds objects (with errors naming the place)
// or is refused; nothing throws past the builder and nothing aborts.
#include "engine/core/JsonText.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PhysicsModule.hpp"
#include "fuzz/FuzzWorld.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = fuzz::PrepareWorld(R"({"name":"Inner","template":"Again"})");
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
