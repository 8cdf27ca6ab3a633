#pragma once
// Rows of 32-bit pixels drawn 1:1 onto the software renderer's frame. SDL blends one pixel at
// a time with a branch for each; this does eight or four at a time (AVX2, SSE2 and the
// browser's SIMD), with SDL's own arithmetic, so a frame comes out the same to the bit
// whichever draws it.
#include <cstdint>

namespace eng::blend {

// `n` pixels of `src` (ARGB8888, straight alpha) over `dst` (ARGB8888 or XRGB8888), as SDL
// blends them: a clear pixel leaves `dst`, an opaque one replaces it, others give for each
// colour (s * a >> 8) + (d * (255 - a) >> 8), and for alpha (a * 255 >> 8) + (d * (255 - a) >> 8).
// Through the widest form the processor runs: eight pixels at a time with AVX2 (x86-64, chosen
// once at start-up), else four.
void Over(uint32_t* dst, const uint32_t* src, int n);
// Each form of Over by itself, for any `n` (tests compare them): a pixel at a time; four at a
// time (SSE2, the browser's SIMD), else a pixel at a time; eight at a time where the processor
// has AVX2, else four.
void OverScalar(uint32_t* dst, const uint32_t* src, int n);
void OverFour(uint32_t* dst, const uint32_t* src, int n);
void OverEight(uint32_t* dst, const uint32_t* src, int n);

// The same with each channel of `src` first scaled by `tint` (ARGB, 255 = as is), as SDL blends
// a tinted picture: s = s * t / 255 for each channel; the colours then take the alpha, c = c * a / 255;
// and the result is c + d * (255 - a) / 255, for alpha a + d * (255 - a) / 255.
void Tinted(uint32_t* dst, const uint32_t* src, int n, uint32_t tint);
void TintedScalar(uint32_t* dst, const uint32_t* src, int n, uint32_t tint);

}  // namespace eng::blend
