#include "engine/render/Stretch.hpp"

#include <algorithm>
#include <cstring>

#include "engine/render/Blend.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

constexpr int kOne = 128;  // the weights' unit (7 bits)
constexpr int kMaxSide = 65535;

#if defined(__SSE2__)
constexpr int kVerticalShift = 0;  // SDL's SSE2 loop keeps the vertical step's fraction
#else
constexpr int kVerticalShift = 7;
#endif

inline uint32_t Channel(uint32_t p, int c) { return (p >> (8 * c)) & 0xFF; }

// A texel's four channels from the upper row's `a` and the lower's `b`, the lower weighing
// `h`: SDL samples rows first, so a column of the pair serves every pixel that samples it.
inline void Vertical(uint32_t a, uint32_t b, int h, uint16_t* out) {
  for (int c = 0; c < 4; ++c)
    out[c] = static_cast<uint16_t>(((kOne - h) * Channel(a, c) + h * Channel(b, c)) >> kVerticalShift);
}

// One pixel from the vertical sums of its left and right texels, the right weighing `w`.
inline uint32_t Horizontal(const uint16_t* left, const uint16_t* right, int w) {
  uint32_t out = 0;
  for (int c = 0; c < 4; ++c) out |= ((kOne - w) * uint32_t{left[c]} + w * uint32_t{right[c]}) >> (14 - kVerticalShift) << (8 * c);
  return out;
}

}  // namespace

bool Stretch::Fits(const SDL_Rect& src, const SDL_Rect& dst) {
  return src.w > 0 && src.h > 0 && dst.w > 0 && dst.h > 0 && src.w <= kMaxSide && src.h <= kMaxSide && dst.w <= kMaxSide &&
         dst.h <= kMaxSide;
}

Stretch::Axis::Axis(int from, int to, bool columns) : from(from), columns(columns) {
  // SDL's fixed point: 16.16 steps, the first pixel's centre rounded as pixman does.
  step = static_cast<int>((static_cast<uint32_t>(from) << 16) / static_cast<uint32_t>(to));
  start = static_cast<int>(((static_cast<int64_t>(step) * 32768) + 0x8000) >> 16) - 32768;
}

Stretch::Tap Stretch::Axis::At(int i) const {
  auto fp = static_cast<int>(start + static_cast<int64_t>(i) * step);
  int index = fp >> 16;
  if (fp < 0) return {0, 0};
  // Past the last pair: the last texel whole (SDL takes it as the right one of the pair before
  // for columns, alone for rows; the sums are the same).
  if (index > from - 2) return columns && from >= 2 ? Tap{from - 2, kOne} : Tap{from - 1, 0};
  return {index, (fp >> 9) & (kOne - 1)};
}

void Stretch::Taps(const Axis& axis, int begin, int end, std::vector<Tap>& out) {
  out.clear();
  for (int i = begin; i < end; ++i) out.push_back(axis.At(i));
}

bool Stretch::Axis::Inside(int begin, int end, int lo, int hi, int& first, int& last) const {
  // Taps only move on along the axis: the pixels inside are one run, found by halving.
  auto second = [&](int i) { return std::min(At(i).first + 1, from - 1); };
  int a = begin, b = end;
  while (a < b) {
    int m = a + (b - a) / 2;
    if (At(m).first >= lo) b = m;
    else a = m + 1;
  }
  first = a;
  a = first, b = end;
  while (a < b) {
    int m = a + (b - a) / 2;
    if (second(m) <= hi - 1) a = m + 1;
    else b = m;
  }
  last = a;  // one past
  return first < last;
}

SDL_Rect Stretch::Within(const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& part, const SDL_Rect& texels) {
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  Axis across(src.w, dst.w, true), down(src.h, dst.h, false);
  if (!across.Inside(part.x - dst.x, part.x + part.w - dst.x, texels.x - src.x, texels.x + texels.w - src.x, x0, x1) ||
      !down.Inside(part.y - dst.y, part.y + part.h - dst.y, texels.y - src.y, texels.y + texels.h - src.y, y0, y1))
    return {0, 0, 0, 0};
  return {dst.x + x0, dst.y + y0, x1 - x0, y1 - y0};
}

void Stretch::SampleRow(const uint32_t* row0, const uint32_t* row1, int h, int begin, int end, uint32_t* out) {
  // Rows first, once for each texel the pixels sample, then across.
  const Tap* taps = columns_.data();
  int first = taps[begin].first, last = oneColumn_ ? 1 : taps[end - 1].first + 2;
  uint16_t* sums = sums_.data();  // by texel
  int k = first;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i lower = _mm_set1_epi16(static_cast<short>(h)), upper = _mm_set1_epi16(static_cast<short>(kOne - h));
  for (; k + 4 <= last; k += 4) {
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row0 + k));
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row1 + k));
    __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), upper), _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), lower));
    __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), upper), _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), lower));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + 4 * k), lo);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + 4 * k + 8), hi);
  }
#endif
  for (; k < last; ++k) Vertical(row0[k], row1[k], h, sums + 4 * k);
  if (oneColumn_) std::memcpy(sums + 4, sums, 4 * sizeof(uint16_t));  // the texel is its own right neighbour
  int j = begin;
#if defined(__SSE2__)
  // A pixel's left and right texels' sums (four channels each, side by side) paired up channel
  // by channel and weighed.
  const Weights* weights = weights_.data();
  auto pixel = [&](int i) {
    __m128i lr = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + 4 * static_cast<ptrdiff_t>(taps[i].first)));
    __m128i paired = _mm_unpacklo_epi16(lr, _mm_shuffle_epi32(lr, 0xEE));
    __m128i w = _mm_load_si128(reinterpret_cast<const __m128i*>(weights[i].pair));
    return _mm_srli_epi32(_mm_madd_epi16(paired, w), 14);
  };
  for (; j + 4 <= end; j += 4, out += 4) {
    __m128i lo = _mm_packs_epi32(pixel(j), pixel(j + 1)), hi = _mm_packs_epi32(pixel(j + 2), pixel(j + 3));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; j < end; ++j) {
    const uint16_t* left = sums + 4 * taps[j].first;
    *out++ = Horizontal(left, left + 4, taps[j].weight);
  }
}

void Stretch::Spans(const Source& s, int row0, int row1) {
  // A run is worth sampling unless all four of its blocks are clear.
  spans_.clear();
  const AlphaMap& map = *s.alpha;
  int b0 = row0 / AlphaMap::kBlock, b1 = row1 / AlphaMap::kBlock;
  for (const Run& r : runs_) {
    bool clear = map.KindAt(r.block0, b0) == AlphaMap::kClear && map.KindAt(r.block1, b0) == AlphaMap::kClear &&
                 map.KindAt(r.block0, b1) == AlphaMap::kClear && map.KindAt(r.block1, b1) == AlphaMap::kClear;
    if (clear) continue;
    if (!spans_.empty() && spans_.back().second == r.begin) spans_.back().second = r.end;
    else spans_.push_back({r.begin, r.end});
  }
}

void Stretch::Draw(const Source& s, const SDL_Rect& dst, const SDL_Rect& part, uint32_t* frame, int framePitch, Mode mode,
                   uint32_t tint) {
  if (part.w <= 0 || part.h <= 0 || !Fits(s.rect, dst)) return;
  oneColumn_ = s.rect.w == 1;
  Taps(Axis(s.rect.w, dst.w, true), part.x - dst.x, part.x + part.w - dst.x, columns_);
  Taps(Axis(s.rect.h, dst.h, false), part.y - dst.y, part.y + part.h - dst.y, rows_);
#if defined(__SSE2__)
  weights_.resize(columns_.size());
  for (size_t j = 0; j < columns_.size(); ++j)
    std::fill(std::begin(weights_[j].pair), std::end(weights_[j].pair), columns_[j].weight << 16 | (kOne - columns_[j].weight));
#endif
  line_.resize(static_cast<size_t>(part.w));
  sums_.resize(static_cast<size_t>(s.rect.w + 1) * 4);  // a texel more: one column is its own neighbour
  const AlphaMap* map = mode == Mode::kCopy ? nullptr : s.alpha;
  runs_.clear();
  if (map) {
    for (int j = 0; j < part.w; ++j) {
      int x = s.rect.x + columns_[static_cast<size_t>(j)].first;
      int block0 = x / AlphaMap::kBlock, block1 = (x + (oneColumn_ ? 0 : 1)) / AlphaMap::kBlock;
      if (!runs_.empty() && runs_.back().block0 == block0 && runs_.back().block1 == block1) ++runs_.back().end;
      else runs_.push_back({j, j + 1, block0, block1});
    }
  }
  const auto* pixels = static_cast<const uint8_t*>(s.pixels);
  for (int i = 0; i < part.h; ++i) {
    const Tap& r = rows_[static_cast<size_t>(i)];
    int y0 = s.rect.y + r.first, y1 = y0 + (r.weight ? 1 : 0);
    auto* row0 = reinterpret_cast<const uint32_t*>(pixels + static_cast<size_t>(y0) * s.pitch) + s.rect.x;
    auto* row1 = reinterpret_cast<const uint32_t*>(pixels + static_cast<size_t>(y1) * s.pitch) + s.rect.x;
    uint32_t* out = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(frame) + static_cast<size_t>(part.y + i) * framePitch) +
                    part.x;
    if (map) {
      Spans(s, y0, y1);
    } else {
      spans_.assign(1, {0, part.w});
    }
    for (auto [begin, end] : spans_) {
      if (mode == Mode::kCopy) {
        SampleRow(row0, row1, r.weight, begin, end, out + begin);
        continue;
      }
      uint32_t* line = line_.data() + begin;
      SampleRow(row0, row1, r.weight, begin, end, line);
      if (mode == Mode::kOver) blend::Over(out + begin, line, end - begin);
      else blend::Tinted(out + begin, line, end - begin, tint);
    }
  }
}

}  // namespace eng
