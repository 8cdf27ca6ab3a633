#pragma once
// One-call text drawing for overlays: lays the text out in a shared scratch block. Labels
// drawn every frame should keep their own TextBlock, which keeps its layout.
#include <string_view>

#include "engine/text/TextBlock.hpp"

namespace eng {

class TextRenderer {
 public:
  static void Draw(RenderContext& ctx, std::string_view utf8, Rect box, float size, Color color,
                   TextAlign align = TextAlign::Left, TextVAlign valign = TextVAlign::Top, int maxVisibleUtf16 = -1);
  static Vec2 Measure(std::string_view utf8, float size, float maxWidth = 0);
};

}  // namespace eng
