// Merging tile grids into rectangles: exact cover, no overlap, few pieces.
#include <gtest/gtest.h>

#include <random>

#include "engine/tiled/TileRects.hpp"

using namespace eng;

namespace {

// Every filled cell covered exactly once, and nothing else.
void expectExactCover(const std::vector<uint8_t>& filled, int w, int h, const std::vector<TileRect>& rects) {
  // Counts the rectangles that land on each cell, so an overlap shows as 2 and a gap as 0.
  std::vector<int> cover(filled.size(), 0);
  for (const TileRect& r : rects)
    for (int y = r.row; y < r.row + r.height; ++y)
      for (int x = r.col; x < r.col + r.width; ++x) {
        // A failed ASSERT leaves this helper before the next line can write outside cover, but the
        // calling test runs on.
        ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h);
        // Cells are stored row by row: in a grid 6 wide, column 4 of row 1 is index 10.
        ++cover[y * w + x];
      }
  for (size_t i = 0; i < filled.size(); ++i) EXPECT_EQ(cover[i], filled[i] ? 1 : 0) << "cell " << i;
}

}  // namespace

TEST(TiledRects, MergesSolidAreasIntoFewRectangles) {
  struct Case {
    int w, h;
    std::vector<uint8_t> cells;
    std::vector<TileRect> expected;
  } cases[] = {
      {3, 2, {0, 0, 0, 0, 0, 0}, {}},
      {3, 2, {1, 1, 1, 1, 1, 1}, {{0, 0, 3, 2}}},
      // An L: the tower on the right first, then what is left of the floor.
      {6, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1}, {{4, 1, 2, 3}, {0, 3, 4, 1}}},
      {3, 3, {1, 0, 1, 0, 1, 0, 1, 0, 1}, {{0, 0, 1, 1}, {2, 0, 1, 1}, {1, 1, 1, 1}, {0, 2, 1, 1}, {2, 2, 1, 1}}},
  };
  for (const Case& c : cases) {
    auto rects = MergeTiles(c.cells, c.w, c.h);
    // Vector equality compares order too, so this also fixes the sequence in which the rectangles
    // come back.
    EXPECT_EQ(rects, c.expected);
    expectExactCover(c.cells, c.w, c.h, rects);
  }
  EXPECT_TRUE(MergeTiles({1, 1}, 3, 3).empty()) << "a grid shorter than its size is refused";
}

TEST(TiledRects, AnyGridIsCoveredExactly) {
  // The fixed seed gives the same 50 grids on each run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int round = 0; round < 50; ++round) {
    int w = 1 + static_cast<int>(rng() % 20), h = 1 + static_cast<int>(rng() % 20);
    std::vector<uint8_t> cells(static_cast<size_t>(w) * h);
    // Fills about two cells in three and stores just 0 or 1, so the sum below is the number of
    // filled cells.
    for (auto& c : cells) c = rng() % 3 != 0;
    auto rects = MergeTiles(cells, w, h);
    expectExactCover(cells, w, h, rects);
    size_t filled = 0;
    for (auto c : cells) filled += c;
    EXPECT_LE(rects.size(), filled);
  }
}
