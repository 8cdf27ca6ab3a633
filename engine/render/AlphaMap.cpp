/*
 * Reads a picture's alpha into two maps: a kind for each 32-pixel block, and runs of one kind
 * along each pixel row. Build makes both; BuildRuns leaves blocks_ empty, which tells Split to
 * hand its rectangle back whole. AddRuns only appends, so it needs width_ and the first 0 of
 * rowStart_ in place and the rows given from the top.
 */
#include "engine/render/AlphaMap.hpp"

#include <algorithm>

namespace eng {

void AlphaMap::Build(const void* pixels, int pitch, int w, int h) {
  width_ = w, height_ = h;
  // Rounded up, so a width of 100 gives 4 columns, the last one 4 pixels wide.
  cols_ = (w + kBlock - 1) / kBlock, rows_ = (h + kBlock - 1) / kBlock;
  // Per block: did any pixel show (alpha > 0), did every pixel cover (alpha 255)?
  std::vector<uint8_t> some(static_cast<size_t>(cols_) * rows_, 0), all(some.size(), 1);
  runs_.clear();
  rowStart_.assign(1, 0);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + static_cast<size_t>(y) * pitch);
    AddRuns(row);
    size_t base = static_cast<size_t>(y / kBlock) * cols_;
    for (int col = 0; col < cols_; ++col) {
      // The OR ends with a top byte above 0 if one alpha is, the AND keeps 0xFF there only if all
      // are 255.
      Uint32 any = 0, every = 0xFF000000u;
      for (int x = col * kBlock, end = std::min(w, x + kBlock); x < end; ++x) {
        any |= row[x];
        every &= row[x];
      }
      some[base + col] |= (any >> 24) != 0;
      all[base + col] &= (every >> 24) == 0xFF;
    }
  }
  blocks_.resize(some.size());
  for (size_t i = 0; i < blocks_.size(); ++i) blocks_[i] = !some[i] ? kClear : (all[i] ? kOpaque : kPartial);
}

void AlphaMap::BuildRuns(const void* pixels, int pitch, int w, int h) {
  Clear();
  width_ = w, height_ = h;
  rowStart_.assign(1, 0);
  for (int y = 0; y < h; ++y)
    AddRuns(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + static_cast<size_t>(y) * pitch));
}

void AlphaMap::AddRuns(const uint32_t* row) {
  auto kindOf = [](uint32_t px) {
    uint32_t a = px >> 24;
    return a == 0 ? kClear : (a == 255 ? kOpaque : kPartial);
  };
  size_t first = runs_.size();
  auto add = [&](int x, Kind kind) {
    // Joins only within this row, as each row needs its own run starting at 0.
    if (runs_.size() > first && static_cast<Kind>(runs_.back() & 3) == kind) return;  // joins the run before
    runs_.push_back(static_cast<uint32_t>(x) << 2 | kind);
  };
  // Runs of one kind; a short clear or opaque one goes in with what is blended around it.
  for (int x = 0; x < width_;) {
    Kind kind = kindOf(row[x]);
    int end = x + 1;
    while (end < width_ && kindOf(row[end]) == kind) ++end;
    // Clear up to 40, then 5 opaque pixels, then 20 blended ones become two runs: clear at 0 and
    // partial at 40.
    add(x, end - x < kMinRun ? kPartial : kind);
    x = end;
  }
  rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
}

void AlphaMap::Split(const SDL_Rect& src, std::vector<Piece>& out, size_t maxPieces) const {
  size_t first = out.size();
  SDL_Rect whole{0, 0, width_, height_}, s;
  if (blocks_.empty() || !SDL_IntersectRect(&src, &whole, &s)) {
    if (blocks_.empty()) out.push_back({src, false});
    return;
  }
  // The -1 keeps to the last pixel inside: x 32 and width 32 end in column 1, not 2.
  int c0 = s.x / kBlock, c1 = (s.x + s.w - 1) / kBlock;
  int r0 = s.y / kBlock, r1 = (s.y + s.h - 1) / kBlock;
  for (int r = r0; r <= r1; ++r) {
    int y0 = std::max(s.y, r * kBlock), y1 = std::min(s.y + s.h, (r + 1) * kBlock);
    for (int c = c0; c <= c1;) {
      uint8_t kind = At(c, r);
      int e = c;
      while (e < c1 && At(e + 1, r) == kind) ++e;
      int x0 = std::max(s.x, c * kBlock), x1 = std::min(s.x + s.w, (e + 1) * kBlock);
      c = e + 1;
      if (kind == kClear) continue;
      bool opaque = kind == kOpaque;
      bool grown = false;
      for (size_t i = first; i < out.size() && !grown; ++i) {
        SDL_Rect& p = out[i].rect;
        if (out[i].opaque == opaque && p.x == x0 && p.w == x1 - x0 && p.y + p.h == y0) {
          p.h += y1 - y0;
          grown = true;
        }
      }
      if (!grown) out.push_back({{x0, y0, x1 - x0, y1 - y0}, opaque});
      if (out.size() - first > maxPieces) {
        // Drops only what this call added, keeping the caller's earlier pieces; blending src whole
        // draws each kind correctly.
        out.resize(first);
        out.push_back({src, false});
        return;
      }
    }
  }
}

}  // namespace eng
