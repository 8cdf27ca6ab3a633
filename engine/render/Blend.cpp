#include "engine/render/Blend.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::blend {

namespace {

inline uint32_t OverPixel(uint32_t d, uint32_t s) {
  uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  uint32_t na = 255 - a, out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
    uint32_t k = shift == 24 ? 255 : a;  // alpha: the source's counts whole
    out |= (((sc * k) >> 8) + ((dc * na) >> 8)) << shift;
  }
  return out;
}

}  // namespace

void OverScalar(uint32_t* dst, const uint32_t* src, int n) {
  for (int i = 0; i < n; ++i) dst[i] = OverPixel(dst[i], src[i]);
}

#if defined(__SSE2__)

void Over(uint32_t* dst, const uint32_t* src, int n) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i all = _mm_set1_epi32(255);
  const __m128i ff16 = _mm_set1_epi16(0xFF);
  const __m128i alphaLane = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i a = _mm_srli_epi32(s, 24);
    __m128i clear = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, all);
    int clearBits = _mm_movemask_epi8(clear), opaqueBits = _mm_movemask_epi8(opaque);
    if (clearBits == 0xFFFF) continue;
    if (opaqueBits == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));  // a in both 16-bit halves
    __m128i aLo = _mm_unpacklo_epi32(a2, a2), aHi = _mm_unpackhi_epi32(a2, a2);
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
  OverScalar(dst + i, src + i, n - i);
}

#else

void Over(uint32_t* dst, const uint32_t* src, int n) { OverScalar(dst, src, n); }

#endif

}  // namespace eng::blend
