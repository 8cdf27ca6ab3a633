// One rendered frame of each shipped level on SDL's software renderer at 1280x720, as a
// window without a GPU would draw it: the recorded winning run plays past the opening flight,
// then every iteration steps the game and draws the frame. Counters: draw calls per frame.
// bench/window_cpu measures the same in a real window, side by side with a peer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/app/App.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/RenderSystem.hpp"

namespace {

constexpr long kWarmUpFrames = 300;  // past the title card and the opening flight
constexpr long kMeasuredFrames = 600;

void BM_LevelRenderedFrame(benchmark::State& state) {
  int level = static_cast<int>(state.range(0));
  auto dir = std::filesystem::temp_directory_path() / ("urgecat-level-render-bench-" + std::to_string(level));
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
  eng::RenderSystem& render = eng::RenderSystem::Get();
  for (long i = 0; i < kWarmUpFrames; ++i) {
    app->Step();
    if (i >= kWarmUpFrames - 10) render.Render();  // the pictures of the level are rasterised
  }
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
  app->Shutdown();
  app.reset();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LevelRenderedFrame)->Arg(0)->Arg(1)->Arg(2)->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);

}  // namespace
