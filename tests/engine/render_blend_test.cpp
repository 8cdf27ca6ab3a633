// Our own blend of 1:1 draws gives what SDL's blitter gives, to the bit, and its four-at-a-time
// form what its pixel-at-a-time form gives, at every row length.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Blend.hpp"
#include "engine/render/SdlPtr.hpp"

using namespace eng;

namespace {

// Pixels with every kind of alpha: clear, opaque, and in between, in runs and alone.
std::vector<uint32_t> Pixels(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<uint32_t> v(n);
  for (int i = 0; i < n; ++i) {
    uint32_t rgb = rng() & 0xFFFFFF, pick = rng() % 4;
    uint32_t a = pick == 0 ? 0 : (pick == 1 ? 255 : rng() % 256);
    if ((i / 9) % 3 == 0) a = (i / 27) % 2 ? 255 : 0;  // runs of one kind, longer than eight
    v[i] = a << 24 | rgb;
  }
  return v;
}

TEST(Blend, OverGivesWhatSdlsBlitterGives) {
  const int w = 67, h = 5;  // rows not a multiple of four
  std::vector<uint32_t> src = Pixels(w * h, 1), dst = Pixels(w * h, 2), ours = dst;
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormatFrom(src.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888));
  SurfacePtr d(SDL_CreateRGBSurfaceWithFormatFrom(dst.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_TRUE(s && d);
  SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
  ASSERT_EQ(SDL_BlitSurface(s.get(), nullptr, d.get(), nullptr), 0);
  for (int y = 0; y < h; ++y) blend::Over(ours.data() + y * w, src.data() + y * w, w);
  int differ = 0;
  for (int i = 0; i < w * h; ++i) differ += ours[i] != dst[i];
  EXPECT_EQ(differ, 0);
}

TEST(Blend, EveryWideFormMatchesOneAtATimeAtEveryLength) {
  // (On a processor without AVX2 the eight-at-a-time form is the four-at-a-time one.)
  struct Form {
    const char* name;
    void (*over)(uint32_t*, const uint32_t*, int);
  };
  const Form forms[] = {{"four", blend::OverFour}, {"eight", blend::OverEight}, {"widest", blend::Over}};
  for (const Form& f : forms) {
    for (int n = 0; n <= 41; ++n) {
      SCOPED_TRACE(std::string(f.name) + " " + std::to_string(n));
      std::vector<uint32_t> src = Pixels(n, 3 + n), a = Pixels(n, 40 + n), b = a;
      f.over(a.data(), src.data(), n);
      blend::OverScalar(b.data(), src.data(), n);
      EXPECT_EQ(a, b);
    }
  }
}

}  // namespace
