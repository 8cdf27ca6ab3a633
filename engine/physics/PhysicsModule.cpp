/*
 * Ties physics to engine start-up: Install registers the components, then a project reader that
 * configures the 2D world, then the step hook.
 */
#include "engine/physics/PhysicsModule.hpp"

#include "engine/core/Engine.hpp"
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
  modules::AddProjectReader([](Engine& engine, const nlohmann::json& project, std::string& error) {
    // Reading into a local means a bad section returns false before Configure, so the world keeps
    // the settings and layer matrix it had.
    PhysicsSettings settings;
    if (!PhysicsSettings::Read(project, settings, error)) return false;
    engine.Get<PhysicsWorld>().Configure(settings);
    return true;
  });
  modules::AddPhysicsStepHook([](Engine& engine) { Step(engine, Time::kPhysicsStep); });
}

void Step(Engine& engine, float dt) {
  engine.Get<PhysicsWorld>().Step(dt);
  engine.Get<PhysicsWorld3D>().Step(dt);
}

void Step(float dt) { Step(Engine::Current(), dt); }

}  // namespace eng::physics
