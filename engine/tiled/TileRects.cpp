/*
 * Covers the filled cells of a grid with rectangles in one scan, marking the cells already covered
 * so that none is used twice.
 */
#include "engine/tiled/TileRects.hpp"

#include <cstddef>

namespace eng {

std::vector<TileRect> MergeTiles(const std::vector<uint8_t>& filled, int width, int height) {
  std::vector<TileRect> rects;
  if (width <= 0 || height <= 0 || filled.size() < static_cast<std::size_t>(width) * height) return rects;
  std::vector<uint8_t> taken(filled.size(), 0);
  auto free = [&](int c, int r) {
    std::size_t i = static_cast<std::size_t>(r) * width + c;
    return filled[i] && !taken[i];
  };
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      if (!free(c, r)) continue;
      int w = 1;
      while (c + w < width && free(c + w, r)) ++w;
      int h = 1;
      // A row is added only when all `w` cells in it are free: three filled cells above two give a
      // 3x1 and a 2x1 rectangle, not a 2x2 one.
      for (bool fits = true; r + h < height && fits;) {
        for (int x = c; x < c + w && fits; ++x) fits = free(x, r + h);
        if (fits) ++h;
      }
      for (int y = r; y < r + h; ++y)
        for (int x = c; x < c + w; ++x) taken[static_cast<std::size_t>(y) * width + x] = 1;
      rects.push_back({c, r, w, h});
    }
  }
  return rects;
}

}  // namespace eng
