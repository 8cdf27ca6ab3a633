#pragma once
// Where a picture is clear, opaque or partly see-through, block by block. Blending costs the
// software renderer several times a plain copy, and a backdrop is mostly either: a draw cut
// along the map skips the clear blocks, copies the opaque ones and blends only the rest, and
// the opaque pieces then hide what was drawn under them (see RenderContext::BeginCovered).
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

class AlphaMap {
 public:
  static constexpr int kBlock = 32;  // pixels a side
  // Smaller pictures are not mapped: their pieces would cost more draws than blending saves.
  static constexpr long long kMinPixels = 256 * 256;

  struct Piece {
    SDL_Rect rect;  // picture pixels
    bool opaque;    // else blended
  };

  // Reads `w` x `h` ARGB8888 pixels, `pitch` bytes a row.
  void Build(const void* pixels, int pitch, int w, int h);
  // Only the runs along the rows (see ForRuns), for a picture too small to be cut in pieces:
  // Split hands it back whole.
  void BuildRuns(const void* pixels, int pitch, int w, int h);
  bool empty() const { return rowStart_.empty(); }
  void Clear() {
    blocks_.clear();
    runs_.clear();
    rowStart_.clear();
  }

  // `src` (inside the picture) as pieces to copy or blend, appended to `out`; the clear parts
  // are left out. Runs of one kind along a row of blocks are one piece, and a piece grows down
  // while the next row has a run with the same columns. More than `maxPieces`: `src` whole,
  // blended.
  void Split(const SDL_Rect& src, std::vector<Piece>& out, size_t maxPieces = 64) const;

  enum Kind : uint8_t { kClear = 0, kOpaque = 1, kPartial = 2 };
  // The block at (`col`, `row`), counted in blocks from the picture's top left.
  Kind KindAt(int col, int row) const { return static_cast<Kind>(At(col, row)); }

  // Along each row, the map also keeps runs of one kind, to the pixel: a piece to blend is
  // then copied where it is opaque and left alone where it is clear. Runs shorter than this
  // count as see-through (blending gives their pixels exactly), so a row stays a few runs.
  static constexpr int kMinRun = 16;
  // Calls `f(x, n, kind)` for each run of row `y` within [x0, x1), left to right.
  template <class F>
  void ForRuns(int y, int x0, int x1, F&& f) const {
    if (x1 <= x0) return;
    const uint32_t* begin = runs_.data() + rowStart_[static_cast<size_t>(y)];
    const uint32_t* end = runs_.data() + rowStart_[static_cast<size_t>(y) + 1];
    // From the run holding x0: the last one starting at or before it.
    const uint32_t* r = std::upper_bound(begin, end, x0, [](int x, uint32_t run) { return x < static_cast<int>(run >> 2); });
    if (r != begin) --r;
    for (; r != end; ++r) {
      int start = static_cast<int>(*r >> 2), stop = r + 1 != end ? static_cast<int>(r[1] >> 2) : width_;
      if (start >= x1) break;
      int a = start > x0 ? start : x0, b = stop < x1 ? stop : x1;
      f(a, b - a, static_cast<Kind>(*r & 3));
    }
  }

 private:
  uint8_t At(int col, int row) const { return blocks_[static_cast<size_t>(row) * cols_ + col]; }
  void AddRuns(const uint32_t* row);
  int width_ = 0, height_ = 0, cols_ = 0, rows_ = 0;
  std::vector<uint8_t> blocks_;
  std::vector<uint32_t> runs_;      // x << 2 | kind, row after row; a run ends where the next begins
  std::vector<uint32_t> rowStart_;  // each row's first run in runs_, and the end
};

}  // namespace eng
