#pragma once
// Vector pictures are rasterised at a few scales only: half-octave steps (1, 1.41, 2, 2.83...
// texture pixels per source unit). A zooming camera then re-rasterises a sprite a handful of
// times instead of every frame, and a picture is never shrunk by more than a factor of two.
#include <cmath>

namespace eng {

constexpr int kMinRasterLevel = -8;  // 1/16 scale
constexpr int kMaxRasterLevel = 12;  // 64x scale

inline float RasterScale(int level) { return std::exp2(static_cast<float>(level) * 0.5f); }

// The smallest level whose scale is at least `scale`.
inline int RasterLevelFor(float scale) {
  if (!(scale > 0)) return kMinRasterLevel;
  int level = static_cast<int>(std::ceil(2.0f * std::log2(scale) - 1e-4f));
  return level < kMinRasterLevel ? kMinRasterLevel : (level > kMaxRasterLevel ? kMaxRasterLevel : level);
}

// Keeps `current` while it is sharp enough and not more than twice too large.
inline int RasterLevelKeep(int current, float scale) {
  int wanted = RasterLevelFor(scale);
  if (wanted > current || wanted < current - 2) return wanted;
  return current;
}

}  // namespace eng
