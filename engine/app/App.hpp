#pragma once
// The main loop: input -> physics steps -> frame updates -> routines -> after-frame ->
// scene switches -> render -> pacing. Modules and the game plug in through the hooks below.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/CommandLine.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Module.hpp"
#include "engine/input/InputScript.hpp"

namespace eng {

class App {
 public:
  // False stops the start, with a one-line reason in `error`.
  using Hook = std::function<bool(App&, std::string& error)>;

  // One App at a time; it becomes Current() until destroyed.
  explicit App(AppConfig config);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Sets up folders, log, project settings and the first scene. False with a one-line
  // reason when the assets cannot be used.
  [[nodiscard]] bool Init(std::string& error);
  // Runs until a quit request, the end of a script with quit, or the frame limit.
  int Run();
  // After the last Step: writes the state dump and the recording asked for; the exit status.
  int Finish();
  // With --check-level (after Init): checks the map instead of playing; the exit status.
  int CheckLevel(std::ostream& out);
  // One frame; false once the app should stop.
  bool Step();
  // Closes the modules and the log file; the destructor calls it, a second call does nothing.
  void Shutdown();

  // The command line it was made with, and the frames stepped so far.
  const AppConfig& config() const { return config_; }
  long frame() const { return frame_; }
  // The App now running; nullptr outside one (unit tests).
  static App* Current();

  // Registers the platform modules and their component types (Init does it; tools that read
  // templates without running the game call it themselves). Idempotent.
  static void InstallModules();

  // --- extension points (register from static initialisers or before Init)
  // Called after the first scene is built (game start-up options such as --start-level); a
  // hook that fails makes Init fail with its reason.
  static void AddStartHook(Hook hook);
  // The modules' own lists (engine/core/Module.hpp), for callers above the engine.
  static void AddModule(Module module) { modules::Add(std::move(module)); }
  static void AddStateWriter(StateWriter writer) { modules::AddStateWriter(std::move(writer)); }

  // The state dump as JSON: frame, time, scale, scene and what every state writer adds.
  nlohmann::ordered_json StateDump() const;
  static double DumpFloat(float value) { return eng::DumpFloat(value); }
  // StateDump() written to `path` (replacing it); false with the reason when it cannot be.
  [[nodiscard]] bool WriteStateDump(const std::string& path, std::string& error) const;

 private:
  bool LoadProject(std::string& error);
  bool InitModules(std::string& error);
  ModuleSettings moduleSettings() const;
  float FrameSeconds() const;
  void PaceFrame(uint64_t frameStartTicks);

  AppConfig config_;
  std::unique_ptr<Engine> engine_;  // this run's state; current while the App lives
  std::unique_ptr<InputScriptPlayer> script_;
  std::unique_ptr<InputRecorder> recorder_;
  std::string firstScene_;
  long frame_ = 0;
  float physicsAccumulator_ = 0;
  uint64_t lastFrameTicks_ = 0;
  uint64_t frameDeadline_ = 0;  // when the frame being paced should end
  bool initialised_ = false;
  bool shutDown_ = false;
};

}  // namespace eng
