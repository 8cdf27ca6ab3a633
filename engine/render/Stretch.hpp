#pragma once
// Pictures drawn at another size straight onto the software renderer's frame, bilinear, the
// way SDL's software renderer draws them to the bit: its linear stretch's sampling (with its
// SSE2 arithmetic where SSE2 is there, its scalar one elsewhere), then the blend of its
// blitters (see Blend.hpp). Unlike SDL it makes no scaled copy of the whole picture first: it
// draws the part asked for, each pixel as the whole draw gives it (so a draw may be cut into
// pieces), samples nothing where the picture's alpha map says it is clear, and blends four
// pixels at a time. A zooming camera draws every picture at a new size each frame.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/AlphaMap.hpp"

namespace eng {

class Stretch {
 public:
  struct Source {
    const void* pixels;  // ARGB8888, straight alpha
    int pitch;           // bytes a row
    SDL_Rect rect;       // the texels stretched
    const AlphaMap* alpha = nullptr;  // of the whole texture, or null
  };
  enum class Mode {
    kCopy,   // opaque: the samples replace the frame's pixels
    kOver,   // blended (Blend.hpp's Over)
    kTinted  // each channel scaled by the tint, then blended (Blend.hpp's Tinted)
  };

  // Draws the part `part` of `dst` (frame pixels; `part` inside `dst` and the frame) of
  // `source.rect` stretched over `dst`. `tint` is ARGB, for kTinted.
  void Draw(const Source& source, const SDL_Rect& dst, const SDL_Rect& part, uint32_t* frame, int framePitch, Mode mode,
            uint32_t tint = 0xFFFFFFFFu);

  // Sizes SDL scales (a side up to 65535 pixels).
  static bool Fits(const SDL_Rect& src, const SDL_Rect& dst);
  // The pixels of `part` whose samples come from `texels` (texture pixels) alone, in the
  // draw of `src` over `dst`; empty when none do.
  static SDL_Rect Within(const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& part, const SDL_Rect& texels);

 private:
  // Where each drawn column or row samples: texel `first` and the one after, the second
  // weighing `weight` of 128.
  struct Tap {
    int first;
    int weight;
  };
  // `from` texels drawn over `to` pixels, as columns or rows.
  struct Axis {
    Axis(int from, int to, bool columns);
    Tap At(int i) const;
    // The run [first, last) of pixels in [begin, end) whose taps lie in [lo, hi).
    bool Inside(int begin, int end, int lo, int hi, int& first, int& last) const;
    int from, step, start;
    bool columns;
  };
  static void Taps(const Axis& axis, int begin, int end, std::vector<Tap>& out);
  // The drawn columns [begin, end) of one row, from the texel rows `row0` and `row1`, the lower
  // weighing `weight`.
  void SampleRow(const uint32_t* row0, const uint32_t* row1, int weight, int begin, int end, uint32_t* out);
  void Spans(const Source& source, int row0, int row1);

  std::vector<Tap> columns_, rows_;
  std::vector<uint32_t> line_;
  std::vector<uint16_t> sums_;  // a row's vertical sums, four channels a texel
  // A drawn column's two texels' weights as 16-bit halves (the left one's low), four times
  // over: what the SSE2 loop multiplies a pixel's channels by.
  struct alignas(16) Weights {
    int32_t pair[4];
  };
  std::vector<Weights> weights_;
  bool oneColumn_ = false;
  // Runs of drawn columns that sample the same two block columns of the alpha map, and the
  // spans of one row worth sampling (not clear).
  struct Run {
    int begin, end, block0, block1;
  };
  std::vector<Run> runs_;
  std::vector<std::pair<int, int>> spans_;
};

}  // namespace eng
