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
#include "engine/app/InputScript.hpp"

namespace eng {

class App {
 public:
  using StateWriter = std::function<void(nlohmann::ordered_json&)>;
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
  // Called for every physics step, after the components' physics-step hooks.
  static void AddPhysicsStepHook(std::function<void()> hook);
  // Platform modules: called around the loop (render, audio, window events).
  struct Module {
    std::string name;
    std::function<bool(App&, std::string& error)> init;
    std::function<bool(App&)> pollEvents;  // false: the window asked to close
    std::function<void(App&)> beginFrame;
    std::function<void(App&, bool visible)> render;  // visible: a window shows it
    std::function<bool(App&, const std::string& file, std::string& error)> screenshot;
    std::function<void(App&)> shutdown;
  };
  // Adds a platform module; called in the order added, shutdown in reverse.
  static void AddModule(Module module);
  // Reads a module's own section of assets/project.json (physics settings, tags...).
  static void AddProjectReader(std::function<bool(const nlohmann::json& project, std::string& error)> reader);
  // Adds fields to the state dump.
  static void AddStateWriter(StateWriter writer);

  // The state dump as JSON: frame, time, scale, scene and what every state writer adds.
  nlohmann::ordered_json StateDump() const;
  // A float as the double with the same shortest decimal form, so 0.7f dumps as 0.7.
  static double DumpFloat(float value);
  // StateDump() written to `path` (replacing it); false with the reason when it cannot be.
  [[nodiscard]] bool WriteStateDump(const std::string& path, std::string& error) const;

 private:
  bool LoadProject(std::string& error);
  bool InitModules(std::string& error);
  float FrameSeconds() const;
  void PaceFrame(uint64_t frameStartTicks);

  AppConfig config_;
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
