// Blending a full-screen picture 1:1 over a frame (1920x1080, alpha of every kind, in runs as a
// backdrop's are): SDL's blitter against our own loop, on the same pixels.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/Blend.hpp"
#include "engine/render/SdlPtr.hpp"

namespace {

constexpr int kW = 1920, kH = 1080;

std::vector<uint32_t> Backdrop() {
  std::mt19937 rng(5);
  std::vector<uint32_t> v(static_cast<size_t>(kW) * kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      // Clear above a wavy line, see-through near it, opaque below, with translucent patches.
      int edge = kH / 2 + static_cast<int>(80 * ((x / 97) % 5)) - 160;
      uint32_t a = y < edge - 8 ? 0 : (y < edge + 8 ? 128 + (rng() % 100) : ((x / 64 + y / 64) % 7 == 0 ? 180 : 255));
      v[static_cast<size_t>(y) * kW + x] = a << 24 | (rng() & 0xFFFFFF);
    }
  }
  return v;
}

void BM_BlendFrameSdl(benchmark::State& state) {
  std::vector<uint32_t> src = Backdrop(), dst(src.size(), 0xFF336699u);
  eng::SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(src.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_ARGB8888));
  eng::SurfacePtr d(SDL_CreateRGBSurfaceWithFormatFrom(dst.data(), kW, kH, 32, kW * 4, SDL_PIXELFORMAT_RGB888));
  SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
  for (auto _ : state) {
    SDL_BlitSurface(s.get(), nullptr, d.get(), nullptr);
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
BENCHMARK(BM_BlendFrameSdl)->Unit(benchmark::kMillisecond);

// Ours at its widest (eight at a time with AVX2), and four at a time (SSE2, the browser's SIMD).
void BlendFrame(benchmark::State& state, void (*over)(uint32_t*, const uint32_t*, int)) {
  std::vector<uint32_t> src = Backdrop(), dst(src.size(), 0xFF336699u);
  for (auto _ : state) {
    for (int y = 0; y < kH; ++y) over(dst.data() + static_cast<size_t>(y) * kW, src.data() + static_cast<size_t>(y) * kW, kW);
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetItemsProcessed(state.iterations() * kW * kH);
}
void BM_BlendFrameOurs(benchmark::State& state) { BlendFrame(state, eng::blend::Over); }
void BM_BlendFrameOursFour(benchmark::State& state) { BlendFrame(state, eng::blend::OverFour); }
BENCHMARK(BM_BlendFrameOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlendFrameOursFour)->Unit(benchmark::kMillisecond);

}  // namespace
