// The real game in each shipped level at 60 frames per second, while the recorded winning
// run plays: the cat running, jumping and meeting the level's items, the HUD updating, the
// log line of every frame written to its file.
//   BM_LevelFrame: one frame headless, without drawing (a phone draws on its GPU). Under
//   `valgrind --tool=callgrind --instr-atstart=no` only its measured frames are counted: exact
//   instruction counts, whatever the machine's load.
//   BM_LevelRenderedFrame: one frame drawn on SDL's software renderer at 1280x720, as a
//   window without a GPU draws it; counter: draw calls per frame. bench/window_cpu measures
//   the same in a real window, side by side with a peer.
#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <filesystem>
#include <fstream>
#include <memory>

#include "AllocationCount.hpp"
#include "engine/app/App.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/RenderSystem.hpp"

namespace {

constexpr long kWarmUpFrames = 300;     // past the title card and the opening flight
constexpr long kMeasuredFrames = 1000;  // all within the recorded runs, before the goal

// The level entered and played past its opening, or null after SkipWithError.
std::unique_ptr<eng::App> PlayLevel(benchmark::State& state, const std::filesystem::path& dir, bool drawn) {
  int level = static_cast<int>(state.range(0));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "data");
  std::ofstream(dir / "data/PlayerData.json") << R"({"FramePerSecond":60,"IsFirst":false})";
  eng::AppConfig config;
  config.headless = true;
  config.fps = 60;
  config.assetsDir = URGECAT_SOURCE_ASSETS;
  config.dataDir = (dir / "data").string();
  config.logFile = (dir / "game.log").string();
  config.startLevel = level;
  config.script = std::string(URGECAT_SOURCE_DIR) + "/tests/e2e/level" + std::to_string(level) + "_win.jsonl";
  auto app = std::make_unique<eng::App>(config);
  std::string error;
  if (!app->Init(error)) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  eng::log::EnableStderr(false);
  for (long i = 0; i < kWarmUpFrames; ++i) {
    app->Step();
    if (drawn && i >= kWarmUpFrames - 10) eng::RenderSystem::Get().Render();  // the level's pictures rasterised
  }
  return app;
}

void Finish(std::unique_ptr<eng::App> app, const std::filesystem::path& dir) {
  app->Shutdown();
  app.reset();
  std::filesystem::remove_all(dir);
}

void BM_LevelFrame(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / ("urgecat-level-bench-" + std::to_string(state.range(0)));
  auto app = PlayLevel(state, dir, false);
  if (!app) return;
  long before = AllocationsSoFar();
  CALLGRIND_START_INSTRUMENTATION;
  for (auto _ : state) {
    if (!app->Step()) {
      state.SkipWithError("the level ended before the measured frames did");
      break;
    }
  }
  CALLGRIND_STOP_INSTRUMENTATION;
  state.counters["allocations/frame"] =
      static_cast<double>(AllocationsSoFar() - before) / static_cast<double>(state.iterations());
  Finish(std::move(app), dir);
}
BENCHMARK(BM_LevelFrame)->DenseRange(0, 8)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

void BM_LevelRenderedFrame(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / ("urgecat-level-render-bench-" + std::to_string(state.range(0)));
  auto app = PlayLevel(state, dir, true);
  if (!app) return;
  eng::RenderSystem& render = eng::RenderSystem::Get();
  long draws = 0;
  for (auto _ : state) {
    if (!app->Step()) {
      state.SkipWithError("the level ended before the measured frames did");
      break;
    }
    render.Render();
    draws += render.drawsLastFrame();
  }
  state.counters["draws/frame"] = static_cast<double>(draws) / static_cast<double>(state.iterations());
  Finish(std::move(app), dir);
}
BENCHMARK(BM_LevelRenderedFrame)->DenseRange(0, 8)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

}  // namespace
