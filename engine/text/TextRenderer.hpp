#pragma once
// One-call text drawing for overlays: lays the text out in a shared scratch block. Labels
// drawn every frame should keep their own TextBlock, which keeps its layout.
#include <string_view>

#include "engine/text/TextBlock.hpp"

namespace eng {

class TextRenderer {
 public:
  // Draws `utf8` in `box` (output pixels) at `size`; maxVisibleUtf16 >= 0 shows only that many units. Render pass only.
  static void Draw(RenderContext& ctx, std::string_view utf8, Rect box, float size, Color color,
                   TextAlign align = TextAlign::Left, TextVAlign valign = TextVAlign::Top, int maxVisibleUtf16 = -1);
  // Output pixels the text takes at `size`, wrapped at maxWidth (<= 0: one line per line feed).
  static Vec2 Measure(std::string_view utf8, float size, float maxWidth = 0);
};

}  // namespace eng
