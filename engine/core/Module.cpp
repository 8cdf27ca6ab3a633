/*
 * Holds the process-wide registration lists for modules, project readers, physics-step hooks and
 * state writers, each kept in the order of its Add calls.
 */
#include "engine/core/Module.hpp"

#include <charconv>

namespace eng {

namespace {

struct Lists {
  std::vector<Module> modules;
  std::vector<ProjectReader> projectReaders;
  std::vector<PhysicsStepHook> physicsStepHooks;
  std::vector<StateWriter> stateWriters;
};

// The local static is built on first use, so an Add made from another file's static initialiser
// still finds its lists.
Lists& lists() {
  static Lists l;
  return l;
}

}  // namespace

namespace modules {

void Add(Module module) { lists().modules.push_back(std::move(module)); }
const std::vector<Module>& All() { return lists().modules; }
void AddProjectReader(ProjectReader reader) { lists().projectReaders.push_back(std::move(reader)); }
const std::vector<ProjectReader>& ProjectReaders() { return lists().projectReaders; }
void AddPhysicsStepHook(PhysicsStepHook hook) { lists().physicsStepHooks.push_back(std::move(hook)); }
const std::vector<PhysicsStepHook>& PhysicsStepHooks() { return lists().physicsStepHooks; }
void AddStateWriter(StateWriter writer) { lists().stateWriters.push_back(std::move(writer)); }
const std::vector<StateWriter>& StateWriters() { return lists().stateWriters; }

}  // namespace modules

double DumpFloat(float value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return value;
  double out = value;
  std::from_chars(buf, end, out);
  return out;
}

}  // namespace eng
