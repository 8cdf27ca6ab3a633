#pragma once
// Merges the filled cells of a tile grid into few rectangles, greedily: from the top-left,
// each rectangle grows right as far as the row allows, then down while whole rows fit.
#include <cstdint>
#include <vector>

namespace eng {

struct TileRect {
  int col = 0, row = 0;  // top-left cell (row 0 is the top row, as in the map)
  int width = 0, height = 0;
  bool operator==(const TileRect&) const = default;
};

// `filled` has width * height cells, row by row from the top.
// Every filled cell lies in exactly one rectangle; empty when no cell is filled or `filled`
// is shorter than width * height.
std::vector<TileRect> MergeTiles(const std::vector<uint8_t>& filled, int width, int height);

}  // namespace eng
