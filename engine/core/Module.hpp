#pragma once
// How a platform module (render, audio, physics, UI, input...) plugs into the main loop without
// knowing the loop: it fills a Module and adds it, with the project readers, physics-step hooks
// and state writers it needs. The app at the top of the engine calls them in the order added.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {

class Engine;

// What a module may know of the run it starts in.
struct ModuleSettings {
  bool headless = false;
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
};

// Each call is handed the engine of the run it serves, so a module reaches that run's parts
// (engine.Get<T>(), engine.world()) without asking which engine is current.
struct Module {
  std::string name;
  std::function<bool(Engine&, const ModuleSettings&, std::string& error)> init;
  std::function<bool(Engine&, long frame)> pollEvents;  // false: the window asked to close
  std::function<void(Engine&)> beginFrame;
  std::function<void(Engine&, bool visible)> render;  // visible: a window shows it
  std::function<bool(Engine&, const std::string& file, std::string& error)> screenshot;
  std::function<void(Engine&)> shutdown;
};

using ProjectReader = std::function<bool(Engine&, const nlohmann::json& project, std::string& error)>;
using PhysicsStepHook = std::function<void(Engine&)>;
using StateWriter = std::function<void(nlohmann::ordered_json&)>;

namespace modules {

// Called in the order added, shut down in reverse.
void Add(Module module);
const std::vector<Module>& All();
// Reads a module's own section of assets/project.json (physics settings, tags...).
void AddProjectReader(ProjectReader reader);
const std::vector<ProjectReader>& ProjectReaders();
// Called for every physics step, after the components' physics-step hooks.
void AddPhysicsStepHook(PhysicsStepHook hook);
const std::vector<PhysicsStepHook>& PhysicsStepHooks();
// Adds fields to the state dump.
void AddStateWriter(StateWriter writer);
const std::vector<StateWriter>& StateWriters();

}  // namespace modules

// A float as the double with the same shortest decimal form, so 0.7f dumps as 0.7.
double DumpFloat(float value);

}  // namespace eng
