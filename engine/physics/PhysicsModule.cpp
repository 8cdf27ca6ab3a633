#include "engine/physics/PhysicsModule.hpp"

#include "engine/core/Module.hpp"
#include "engine/physics/PhysicsSettings.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PhysicsWorld3D.hpp"
#include "engine/time/Time.hpp"

namespace eng::physics {

void Install() {
  static bool done = false;
  if (done) return;
  done = true;
  PhysicsTypes::Register();
  modules::AddProjectReader([](const nlohmann::json& project, std::string& error) {
    PhysicsSettings settings;
    if (!PhysicsSettings::Read(project, settings, error)) return false;
    PhysicsWorld::Get().Configure(settings);
    return true;
  });
  modules::AddPhysicsStepHook([] { Step(Time::kPhysicsStep); });
}

void Step(float dt) {
  PhysicsWorld::Get().Step(dt);
  PhysicsWorld3D::Get().Step(dt);
}

}  // namespace eng::physics
