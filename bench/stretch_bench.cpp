// A full-screen picture drawn a little larger and a little smaller than its raster (what a
// zooming camera draws every frame), opaque and blended: SDL's software renderer against our
// stretch (engine/render/Stretch.hpp), on the same pixels.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/SdlPtr.hpp"
#include "engine/render/Stretch.hpp"

namespace {

constexpr int kW = 1920, kH = 1080;

// Clear above a wavy line, see-through near it, opaque below (or opaque all over).
std::vector<uint32_t> Backdrop(int w, int h, bool opaque) {
  std::mt19937 rng(5);
  std::vector<uint32_t> v(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int edge = h / 2 + static_cast<int>(80 * ((x / 97) % 5)) - 160;
      uint32_t a = y < edge - 8 ? 0 : (y < edge + 8 ? 128 + (rng() % 100) : 255);
      v[static_cast<size_t>(y) * w + x] = (opaque ? 255 : a) << 24 | (rng() & 0xFFFFFF);
    }
  }
  return v;
}

// range(0): the picture's size in thousandths of the frame's; range(1): blended.
SDL_Rect Source(const benchmark::State& state) {
  return {0, 0, static_cast<int>(kW * 1000 / state.range(0)), static_cast<int>(kH * 1000 / state.range(0))};
}

void BM_StretchSdl(benchmark::State& state) {
  SDL_Rect src = Source(state), dst{0, 0, kW, kH};
  bool blended = state.range(1) != 0;
  std::vector<uint32_t> pixels = Backdrop(src.w, src.h, !blended), frame(static_cast<size_t>(kW) * kH, 0xFF336699u);
  eng::SurfacePtr target(SDL_CreateRGBSurfaceWithFormatFrom(frame.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_RGB888));
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target.get());
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, src.w, src.h);
  SDL_UpdateTexture(t, nullptr, pixels.data(), src.w * 4);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(t, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  for (auto _ : state) {
    SDL_RenderCopy(r, t, &src, &dst);
    SDL_RenderFlush(r);
    benchmark::DoNotOptimize(frame.data());
  }
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_StretchSdl)->Args({870, 0})->Args({1150, 0})->Args({870, 1})->Args({1150, 1})->Unit(benchmark::kMillisecond);

void BM_StretchOurs(benchmark::State& state) {
  SDL_Rect src = Source(state), dst{0, 0, kW, kH};
  bool blended = state.range(1) != 0;
  std::vector<uint32_t> pixels = Backdrop(src.w, src.h, !blended), frame(static_cast<size_t>(kW) * kH, 0xFF336699u);
  eng::Stretch stretch;
  for (auto _ : state) {
    stretch.Draw({pixels.data(), src.w * 4, src}, dst, dst, frame.data(), kW * 4,
                 blended ? eng::Stretch::Mode::kOver : eng::Stretch::Mode::kCopy);
    benchmark::DoNotOptimize(frame.data());
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_StretchOurs)->Args({870, 0})->Args({1150, 0})->Args({870, 1})->Args({1150, 1})->Unit(benchmark::kMillisecond);

}  // namespace
