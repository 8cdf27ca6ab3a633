// One frame of the real game in each shipped level, headless at 60 frames per second, while
// the recorded winning run plays: the cat running, jumping and meeting the level's items, the
// HUD updating, the log line of every frame written to its file. Rendering is measured apart
// (render_bench), as a phone draws on its GPU.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "AllocationCount.hpp"
#include "engine/app/App.hpp"
#include "engine/log/Log.hpp"

namespace {

constexpr long kWarmUpFrames = 300;  // past the title card and the opening flight
constexpr long kMeasuredFrames = 1000;  // all within the recorded runs, before the goal

void BM_LevelFrame(benchmark::State& state) {
  int level = static_cast<int>(state.range(0));
  auto dir = std::filesystem::temp_directory_path() / ("urgecat-level-bench-" + std::to_string(level));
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
    return;
  }
  eng::log::EnableStderr(false);
  for (long i = 0; i < kWarmUpFrames; ++i) app->Step();

  long before = AllocationsSoFar();
  for (auto _ : state) {
    if (!app->Step()) {
      state.SkipWithError("the level ended before the measured frames did");
      break;
    }
  }
  state.counters["allocations/frame"] =
      static_cast<double>(AllocationsSoFar() - before) / static_cast<double>(state.iterations());
  app->Shutdown();
  app.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LevelFrame)->DenseRange(0, 8)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
