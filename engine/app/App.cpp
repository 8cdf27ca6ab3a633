#include "engine/app/App.hpp"

#include <SDL.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/app/LevelCheck.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/assets/Folders.hpp"
#include "engine/assets/PackagedFile.hpp"
#include "engine/audio/AudioModule.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/SceneFiles.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Gamepads.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/WindowEvents.hpp"
#include "engine/log/Log.hpp"
#include "engine/physics/PhysicsModule.hpp"
#include "engine/render/RenderModule.hpp"
#include "engine/tiled/TiledModule.hpp"
#include "engine/time/Random.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/UiModule.hpp"

namespace eng {

namespace {

App* current = nullptr;

std::vector<App::Hook>& startHooks() {
  static std::vector<App::Hook> h;
  return h;
}
constexpr int kMaxPhysicsStepsPerFrame = 8;  // a long stall must not spiral

}  // namespace

App::App(AppConfig config) : config_(std::move(config)), engine_(std::make_unique<Engine>()) {
  current = this;
  engine_->MakeCurrent();
  // The engine brings its own clock and input: game time 0 at scale 1, no quit request, nothing
  // held, whatever an App before it in this process left behind.
}

App::~App() {
  Shutdown();
  // A newer App may have taken over `current`, in which case it is left alone.
  if (current == this) current = nullptr;
}

App* App::Current() { return current; }

void App::AddStartHook(Hook hook) { startHooks().push_back(std::move(hook)); }

bool App::LoadProject(std::string& error) {
  auto file = folders::AssetsFolder() / "project.json";
  std::string text;
  if (!ReadWholeFile(file, text)) return error = "cannot read " + file.string(), false;
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return error = file.string() + " is not a JSON object", false;
  if (auto it = j.find("layers"); it != j.end()) {
    if (!it->is_array()) return error = file.string() + ": \"layers\" must be a list of names", false;
    std::vector<std::string> names;
    for (auto& n : *it) {
      if (!n.is_string()) return error = file.string() + ": \"layers\" must be a list of names", false;
      names.push_back(n.get<std::string>());
    }
    layers::Set(std::move(names));
  }
  auto first = j.find("firstScene");
  if (first == j.end() || !first->is_string()) return error = file.string() + " needs \"firstScene\"", false;
  firstScene_ = first->get<std::string>();
  for (auto& reader : modules::ProjectReaders()) {
    std::string why;
    if (!reader(*engine_, j, why)) return error = file.string() + ": " + why, false;
  }
  return true;
}

void App::InstallModules() {
  // The platform modules, named here so the static library keeps them. Each is installed once.
  physics::Install();  // before the project settings: it reads their "physics" section
  tiled::Install();    // levels may be Tiled maps
  audio::detail::InstallModule();
  window_events::Install();
  render::Install();
  ui::Install();
  gamepads::Install();
}

bool App::Init(std::string& error) {
  InstallModules();
  log::SetLevel(config_.logLevel);
  log::EnableStderr(true);
  if (!config_.assetsDir.empty()) folders::SetAssetsFolder(config_.assetsDir);
  folders::SetDataFolder(config_.dataDir.empty() ? folders::DefaultDataFolder() : std::filesystem::path(config_.dataDir));
  // A run given its own data folder keeps its cache there too, so it touches nothing else.
  folders::SetCacheFolder(config_.dataDir.empty() ? folders::DefaultCacheFolder() : folders::DataFolder());
  log::OpenFile(config_.logFile.empty() ? (folders::DataFolder() / "urgecat.log").string() : config_.logFile);
  folders::DropOldCacheFromDataFolder();
  Random::Seed(config_.seed);

  if (!std::filesystem::is_directory(folders::AssetsFolder()))
    return error = "assets folder not found: " + folders::AssetsFolder().string(), false;
  if (!LoadProject(error)) return false;

  // A level check needs the platform set up, but no scene and no player input.
  if (!config_.checkLevel.empty()) return InitModules(error);

  if (!config_.script.empty()) {
    std::string text;
    if (!ReadWholeFile(config_.script, text)) return error = "cannot read script " + config_.script, false;
    std::vector<ScriptEvent> events;
    std::string why;
    if (!ParseInputScript(text, events, why)) return error = config_.script + ": " + why, false;
    script_ = std::make_unique<InputScriptPlayer>(std::move(events));
  }
  if (!config_.record.empty()) {
    recorder_ = std::make_unique<InputRecorder>();
    SetActiveRecorder(recorder_.get());
  }

  if (!InitModules(error)) return false;

  World& world = engine_->world();
  if (!world.SceneExists(firstScene_)) return error = "first scene '" + firstScene_ + "' not found", false;
  if (!world.LoadSceneNow(firstScene_)) return error = "first scene '" + firstScene_ + "' is broken (see the log)", false;
  initialised_ = true;
  for (auto& h : startHooks())
    if (!h(*this, error)) return false;
  return true;
}

ModuleSettings App::moduleSettings() const {
  ModuleSettings s;
  s.headless = config_.headless;
  s.windowWidth = config_.windowWidth;
  s.windowHeight = config_.windowHeight;
  s.fullscreen = config_.fullscreen;
  return s;
}

bool App::InitModules(std::string& error) {
  const ModuleSettings settings = moduleSettings();
  for (auto& m : modules::All()) {
    if (m.init && !m.init(*engine_, settings, error)) {
      error = m.name + ": " + error;
      return false;
    }
  }
  return true;
}

int App::CheckLevel(std::ostream& out) {
  // The problems are the output; the log would only repeat them.
  log::EnableStderr(false);
  int code = CheckLevelFile(config_.checkLevel, out);
  log::EnableStderr(true);
  return code;
}

// The configured rate wins, then the game's target rate, then 60, so the divisor is always
// positive. A rate of 50 gives 0.02 seconds.
float App::FrameSeconds() const {
  int fps = config_.fps > 0 ? config_.fps : Application::targetFrameRate();
  if (fps <= 0) fps = 60;
  return 1.0f / static_cast<float>(fps);
}

bool App::Step() {
  if (!initialised_ || Application::quitRequested()) return false;
  const bool realTime = !config_.headless && !config_.fixedFrameTime;
  [[maybe_unused]] uint64_t start = realTime ? SDL_GetPerformanceCounter() : 0;  // no pacing in a browser
  ++frame_;

  // Input.
  Input::BeginFrame();
  bool keepGoing = true;
  for (auto& m : modules::All())
    if (m.pollEvents && !m.pollEvents(*engine_, frame_)) keepGoing = false;
  if (script_ && !script_->Apply(frame_)) keepGoing = false;
  if (!keepGoing) Application::Quit();

  float dt = FrameSeconds();
  if (realTime) {
    uint64_t now = SDL_GetPerformanceCounter();
    if (lastFrameTicks_ != 0) dt = static_cast<float>(now - lastFrameTicks_) / static_cast<float>(SDL_GetPerformanceFrequency());
    lastFrameTicks_ = now;
    if (dt > 0.25f) dt = 0.25f;  // after a stall, don't replay seconds of physics
  }
  Time::BeginFrame(dt);
  Assets::Tick();  // background loads finish before the modules' frame starts
  for (auto& m : modules::All())
    if (m.beginFrame) m.beginFrame(*engine_);

  World& world = engine_->world();
  world.RunStarts();

  // Physics at a fixed step of game time; time scale 0 freezes it.
  physicsAccumulator_ += Time::deltaTime();
  int steps = 0;
  while (physicsAccumulator_ >= Time::kPhysicsStep - 1e-6f && steps < kMaxPhysicsStepsPerFrame) {
    physicsAccumulator_ -= Time::kPhysicsStep;
    ++steps;
    Time::BeginPhysicsStep();
    world.RunPhysicsStep();
    for (auto& h : modules::PhysicsStepHooks()) h(*engine_);
    Time::EndPhysicsStep();
  }
  if (steps == kMaxPhysicsStepsPerFrame) physicsAccumulator_ = 0;

  world.RunStarts();  // what the physics steps and their contacts made starts before its first frame
  world.RunFrame();
  world.RunRoutines();
  world.RunAfterFrame();
  world.EndFrame();

  // Rendering: every frame in a window; headless only for frames that are photographed.
  bool shoot = false;
  for (auto& [f, file] : config_.screenshots)
    if (f == frame_) shoot = true;
  if (!config_.headless || shoot) {
    for (auto& m : modules::All())
      if (m.render) m.render(*engine_, !config_.headless);
  }
  for (auto& [f, file] : config_.screenshots) {
    if (f != frame_) continue;
    std::string err = "no renderer";
    bool ok = false;
    for (auto& m : modules::All())
      if (m.screenshot && m.screenshot(*engine_, file, err)) ok = true;
    if (!ok) LogError("screenshot " + file + " failed: " + err);
  }

  for (auto& [f, file] : config_.frameDumps) {
    std::string err;
    if (f == frame_ && !WriteStateDump(file, err)) LogError(err);
  }

  log::Flush();  // the file log is written once a frame, not once a line
  if (config_.frames >= 0 && frame_ >= config_.frames) return false;
#ifndef __EMSCRIPTEN__
  if (realTime) PaceFrame(start);  // in a browser, the page's animation frames pace it
#endif
  return !Application::quitRequested();
}

// Aims at a chain of deadlines one step apart rather than sleeping a fixed time. With a million
// ticks a second and 50 fps a step is 20,000 ticks: after a deadline of 100,000 the next is
// 120,000. Arriving at 130,000 skips the sleep but keeps 120,000, so the following frame aims for
// 140,000. Arriving at 141,000 is more than a step late and restarts the chain from this frame's
// start.
void App::PaceFrame(uint64_t frameStart) {
  int fps = Application::targetFrameRate();
  if (fps <= 0) return;
  uint64_t freq = SDL_GetPerformanceFrequency();
  uint64_t step = freq / static_cast<uint64_t>(fps);
  uint64_t now = SDL_GetPerformanceCounter();
  // Deadlines follow each other, so a sleep that ends late is made up in the next frame; a
  // frame more than one behind starts the count afresh instead of rushing to catch up.
  uint64_t deadline = frameDeadline_ + step;
  if (frameDeadline_ == 0 || deadline + step < now) deadline = frameStart + step;
  frameDeadline_ = deadline;
  // Sleep the rest of the frame away (the system's timers are precise to well under a
  // millisecond); spinning would burn a core for nothing.
  if (now < deadline)
    std::this_thread::sleep_for(std::chrono::duration<double>(static_cast<double>(deadline - now) / static_cast<double>(freq)));
}

int App::Run() {
  while (Step()) {
  }
  return Finish();
}

int App::Finish() {
  int code = 0;
  if (!config_.dumpState.empty()) {
    std::string err;
    if (!WriteStateDump(config_.dumpState, err)) {
      LogError(err);
      code = 1;
    }
  }
  if (recorder_) {
    std::string err;
    if (!recorder_->Save(config_.record, err)) {
      LogError(err);
      code = 1;
    }
  }
  return code;
}

namespace {

// A listed object, then its subtree as "Name/Child/...", in hierarchy order.
void dumpObject(const SceneObject& obj, const std::string& name, nlohmann::ordered_json& list) {
  Vec3 p = obj.transform().position();
  list.push_back({{"name", name}, {"x", App::DumpFloat(p.x)}, {"y", App::DumpFloat(p.y)}, {"active", obj.activeInHierarchy()}});
  // Dead children are skipped together with their subtrees, while inactive ones are still listed,
  // marked by "active".
  for (const Transform* child : obj.transform().children())
    if (child->object().alive()) dumpObject(child->object(), name + "/" + child->object().name(), list);
}

}  // namespace

nlohmann::ordered_json App::StateDump() const {
  nlohmann::ordered_json j;
  j["frame"] = frame_;
  j["time"] = DumpFloat(Time::time());
  j["timeScale"] = DumpFloat(Time::timeScale());
  j["scene"] = engine_->world().activeSceneName();
  for (auto& w : modules::StateWriters()) w(j);
  nlohmann::ordered_json objects = nlohmann::ordered_json::array();
  for (const Ref<SceneObject>& obj : scenes::ListedObjects())
    if (const SceneObject* o = obj.get()) dumpObject(*o, o->name(), objects);
  j["objects"] = std::move(objects);
  return j;
}

bool App::WriteStateDump(const std::string& path, std::string& error) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << StateDump().dump(2) << '\n';
  // Pushes buffered text out now, so the single check below catches a failed open, write or flush;
  // an error during the destructor's flush would go unnoticed.
  out.flush();
  if (!out) return error = "cannot write state dump " + path, false;
  return true;
}

void App::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  if (recorder_ && ActiveRecorder() == recorder_.get()) SetActiveRecorder(nullptr);
  // The scene and the game's managers go first, while the platform they use is still up.
  engine_->End();
  const auto& all = modules::All();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (it->shutdown) it->shutdown(*engine_);
  Assets::Reset();
  log::CloseFile();
}

}  // namespace eng
