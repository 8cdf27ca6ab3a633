/*
 * Blends rows of 32-bit pixels onto a destination row, plain or scaled by a tint. The wide loops
 * take whole groups of eight or four pixels and hand the rest to the next narrower form, down to
 * the one-pixel functions, which do the whole row where SSE2 is not compiled in. One row can
 * therefore pass through several forms, so a change to the arithmetic in one has to be made in the
 * others too. Calls share nothing but the form picked once for the processor.
 */
#include "engine/render/Blend.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#include <immintrin.h>
#endif

namespace eng::blend {

namespace {

// The two early returns are part of the result, not just a shortcut: at alpha 0 the sum would turn
// a destination channel of 255 into 255 * 255 >> 8 = 254, and at alpha 255 it would do the same to
// the source.
inline uint32_t OverPixel(uint32_t d, uint32_t s) {
  uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  uint32_t na = 255 - a, out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
    uint32_t k = shift == 24 ? 255 : a;  // alpha: the source's counts whole
    // With a = 128, sc = 200 and dc = 100 this is (25600 >> 8) + (12700 >> 8) = 100 + 49 = 149.
    // The sum stays below 256, so it cannot carry into the next channel.
    out |= (((sc * k) >> 8) + ((dc * na) >> 8)) << shift;
  }
  return out;
}

// x / 255 for x up to 255 * 255, exactly.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

inline uint32_t TintedPixel(uint32_t d, uint32_t s, uint32_t tint) {
  uint32_t c[4];
  // Alpha is tinted along with the colours, and the weights below use the tinted alpha. A channel
  // of 200 under a tint of 128 becomes 25600 / 255 = 100.
  for (int i = 0; i < 4; ++i) c[i] = Div255(((s >> (8 * i)) & 0xFF) * ((tint >> (8 * i)) & 0xFF));
  uint32_t a = c[3], na = 255 - a, out = 0;
  for (int i = 0; i < 4; ++i) {
    // No early returns are needed here: the division is exact, so a = 0 gives back the destination
    // and a = 255 the tinted source. The two parts are at most a and 255 - a, so they never pass
    // 255 together.
    uint32_t sc = i == 3 ? a : Div255(c[i] * a);
    out |= (sc + Div255(((d >> (8 * i)) & 0xFF) * na)) << (8 * i);
  }
  return out;
}

}  // namespace

void OverScalar(uint32_t* dst, const uint32_t* src, int n) {
  for (int i = 0; i < n; ++i) dst[i] = OverPixel(dst[i], src[i]);
}

void TintedScalar(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
  for (int i = 0; i < n; ++i) dst[i] = TintedPixel(dst[i], src[i], tint);
}

#if defined(__SSE2__)

void OverFour(uint32_t* dst, const uint32_t* src, int n) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i all = _mm_set1_epi32(255);
  const __m128i ff16 = _mm_set1_epi16(0xFF);
  // The arguments run from lane 7 down, so 0xFF lands in lanes 7 and 3, the alphas of two pixels.
  // OR-ing it in makes the weight 255 there, as k does in OverPixel.
  const __m128i alphaLane = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i a = _mm_srli_epi32(s, 24);
    __m128i clear = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, all);
    int clearBits = _mm_movemask_epi8(clear), opaqueBits = _mm_movemask_epi8(opaque);
    // Four clear pixels leave dst unread and unwritten. A mixed group takes the full path, and the
    // masks put its clear and opaque pixels right at the end.
    if (clearBits == 0xFFFF) continue;
    if (opaqueBits == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));  // a in both 16-bit halves
    // Spreads each alpha over its pixel's four lanes, pixels 0 and 1 in aLo, 2 and 3 in aHi, to
    // line up with the channels unpacked below.
    __m128i aLo = _mm_unpacklo_epi32(a2, a2), aHi = _mm_unpackhi_epi32(a2, a2);
    // XOR with 0xFF is 255 - a for a in 0..255. Products reach 65025, so the low 16 bits hold them
    // whole, but the shift must be the logical one because they can pass 32767.
    __m128i lo = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), _mm_or_si128(aLo, alphaLane)), 8),
                               _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_xor_si128(aLo, ff16)), 8));
    __m128i hi = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), _mm_or_si128(aHi, alphaLane)), 8),
                               _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_xor_si128(aHi, ff16)), 8));
    __m128i mixed = _mm_packus_epi16(lo, hi);
    // Clear pixels keep the frame's, opaque ones are the picture's, exactly.
    mixed = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, mixed));
    mixed = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, mixed));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), mixed);
  }
  // Up to three pixels are left over; a row shorter than four is done entirely here.
  OverScalar(dst + i, src + i, n - i);
}

namespace {

// x / 255 in each 16-bit lane, x up to 255 * 255.
inline __m128i Div255x8(__m128i x) {
  // The largest sum, 65025 + 1 + 254 = 65280, still fits an unsigned 16-bit lane; a larger x could
  // wrap.
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels as 16-bit lanes (b g r a b g r a) over two of the frame's.
inline __m128i TintedLanes(__m128i s, __m128i d, __m128i tint) {
  s = Div255x8(_mm_mullo_epi16(s, tint));
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);  // each pixel's alpha in its four lanes
  const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  // The alpha lane keeps s as it is; multiplied like the colours it would become a * a / 255.
  __m128i premultiplied = _mm_or_si128(_mm_andnot_si128(alphaLane, Div255x8(_mm_mullo_epi16(s, a))), _mm_and_si128(alphaLane, s));
  __m128i rest = Div255x8(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a)));
  return _mm_add_epi16(premultiplied, rest);
}

}  // namespace

void Tinted(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i t = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(tint)), zero);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i lo = TintedLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), t);
    __m128i hi = TintedLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), t);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
  TintedScalar(dst + i, src + i, n - i, tint);
}

#else

void OverFour(uint32_t* dst, const uint32_t* src, int n) { OverScalar(dst, src, n); }
void Tinted(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) { TintedScalar(dst, src, n, tint); }

#endif

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)

namespace {

// OverFour's steps on eight pixels: 16-bit lanes within each 128-bit half, as there.
__attribute__((target("avx2"))) void OverEightAvx2(uint32_t* dst, const uint32_t* src, int n) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i all = _mm256_set1_epi32(255);
  const __m256i ff16 = _mm256_set1_epi16(0xFF);
  const __m256i alphaLane = _mm256_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    __m256i a = _mm256_srli_epi32(s, 24);
    __m256i clear = _mm256_cmpeq_epi32(a, zero), opaque = _mm256_cmpeq_epi32(a, all);
    if (static_cast<unsigned>(_mm256_movemask_epi8(clear)) == 0xFFFFFFFFu) continue;
    if (static_cast<unsigned>(_mm256_movemask_epi8(opaque)) == 0xFFFFFFFFu) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
      continue;
    }
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    __m256i a2 = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
    __m256i aLo = _mm256_unpacklo_epi32(a2, a2), aHi = _mm256_unpackhi_epi32(a2, a2);
    // Unpacking works inside each 128-bit half, so lo holds pixels 0, 1, 4, 5 and hi holds 2, 3,
    // 6, 7. The pack below works by halves too, which restores the order.
    __m256i lo =
        _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), _mm256_or_si256(aLo, alphaLane)), 8),
                         _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_xor_si256(aLo, ff16)), 8));
    __m256i hi =
        _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), _mm256_or_si256(aHi, alphaLane)), 8),
                         _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_xor_si256(aHi, ff16)), 8));
    __m256i mixed = _mm256_packus_epi16(lo, hi);
    mixed = _mm256_blendv_epi8(mixed, d, clear);
    mixed = _mm256_blendv_epi8(mixed, s, opaque);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), mixed);
  }
  OverFour(dst + i, src + i, n - i);
}

using OverForm = void (*)(uint32_t*, const uint32_t*, int);

// OverEightAvx2 alone is compiled for AVX2, so it must be reached only through this check. The
// choice is made on the first call and kept.
OverForm Widest() {
  static const OverForm widest = (__builtin_cpu_init(), __builtin_cpu_supports("avx2")) ? OverEightAvx2 : OverFour;
  return widest;
}

}  // namespace

void OverEight(uint32_t* dst, const uint32_t* src, int n) { Widest()(dst, src, n); }
void Over(uint32_t* dst, const uint32_t* src, int n) { Widest()(dst, src, n); }

#else

void OverEight(uint32_t* dst, const uint32_t* src, int n) { OverFour(dst, src, n); }
void Over(uint32_t* dst, const uint32_t* src, int n) { OverFour(dst, src, n); }

#endif

}  // namespace eng::blend
