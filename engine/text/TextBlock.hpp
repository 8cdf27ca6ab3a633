#pragma once
// A piece of text that keeps its layout between frames: drawing the same text again, with
// another colour or alignment, or with more characters visible, lays out and renders nothing
// new. Screen labels and world labels each hold one.
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/text/TextAlign.hpp"
#include "engine/text/TextLayout.hpp"

namespace eng {

class Font;
class RenderContext;

struct TextStyle {
  float size = 32;  // em size, output pixels
  Color color = Color::White();
  TextAlign align = TextAlign::Left;
  TextVAlign valign = TextVAlign::Top;
  float lineSpacing = 1;
  bool wrap = true;  // break lines at the box width
  // Glyphs rendered at exactly `size` (crisp screen text), or at stepped sizes scaled to
  // fit (text in the world, whose size changes as the camera zooms).
  bool exactSize = true;
  Font* font = nullptr;  // nullptr: the default font
};

class TextBlock {
 public:
  // Draws `utf8` in `box` (output pixels); `maxVisibleUtf16` >= 0 shows only the characters
  // that end within that many UTF-16 units.
  void Draw(RenderContext& ctx, std::string_view utf8, Rect box, const TextStyle& style, int maxVisibleUtf16 = -1);
  // Output pixels the text takes within `maxWidth` (<= 0: one line per line feed).
  Vec2 Measure(std::string_view utf8, float maxWidth, const TextStyle& style);

  const TextLayout& layout() const { return layout_; }

 private:
  float Prepare(std::string_view utf8, float width, const TextStyle& style);  // returns the scale
  TextLayout layout_;
  int raster_ = 0;
};

// Pixel sizes glyphs are rendered at for text that is not drawn at an exact size.
// `current` stays while it is at least `size` and at most 1.5 times it, so a slow zoom
// renders no new glyphs on every frame.
int SteppedGlyphSize(float size, int current);

}  // namespace eng
