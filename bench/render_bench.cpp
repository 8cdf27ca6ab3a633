// Drawing one frame offscreen: 500 sprites spread over twice the view (half are culled) and
// a world label revealed one character per frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "AllocationCount.hpp"
#include "engine/assets/Folders.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/WorldText.hpp"

namespace {

void BM_RenderFrame500Sprites(benchmark::State& state) {
  auto dir = std::filesystem::temp_directory_path() / "urgecat-render-bench";
  std::filesystem::create_directories(dir / "resources/Bench");
  // The benchmark draws its own picture, so it needs no shipped assets; the sprites below name it
  // by its path under resources, without the extension.
  std::ofstream(dir / "resources/Bench/box.svg")
      << "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='50'><rect width='50' height='50' rx='8' "
         "fill='#3080c0'/></svg>";
  eng::folders::SetAssetsFolder(dir);
  eng::RenderConfig config;
  config.headless = true;
  std::string error;
  if (!eng::RenderSystem::Get().Init(config, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto& world = eng::World::Get();
  world.Clear();
  world.CreateObject("camera")->AddComponent<eng::Camera>();
  for (int i = 0; i < 500; ++i) {
    auto* s = world.CreateObject("box")->AddComponent<eng::SpriteRenderer>();
    // Fifty columns 0.7 apart and ten rows 1 apart: sprite 0 lands at (-17.5, -5), sprite 499 at
    // (16.8, 4).
    s->sprite = "Bench/box";
    s->sortingOrder = i % 3;
    s->transform().setPosition({static_cast<float>(i % 50) * 0.7f - 17.5f, static_cast<float>(i / 50) - 5, 0});
  }
  auto* label = world.CreateObject("label")->AddComponent<eng::WorldText>();
  label->text = "一只猫走过了很长很长的路，终于找到了厕所。";
  int shown = 0;
  int length = label->textLength();
  eng::RenderSystem::Get().Render();  // first frame: rasters, glyphs, layout
  // Counted from here, so that the one-time allocations of the first frame stay out of the
  // average. Only operator new is counted, not direct malloc calls inside C libraries.
  long before = AllocationsSoFar();
  for (auto _ : state) {
    // The remainder by length + 1 gives both the empty and the full label their turn: a length of
    // 3 would run 0, 1, 2, 3, 0. It also keeps the divisor above zero for an empty text.
    label->maxVisibleCharacters = shown++ % (length + 1);
    eng::RenderSystem::Get().Render();
  }
  state.counters["allocations/frame"] =
      static_cast<double>(AllocationsSoFar() - before) / static_cast<double>(state.iterations());
  world.Clear();
  eng::RenderSystem::Get().Shutdown();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RenderFrame500Sprites)->Unit(benchmark::kMicrosecond);

}  // namespace
