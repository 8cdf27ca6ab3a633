/*
 * Forwards one-call drawing and measuring to a single TextBlock shared by all callers, packing the
 * loose arguments into a TextStyle.
 */
#include "engine/text/TextRenderer.hpp"

namespace eng {

namespace {
// Created on first use and never deleted, so its destructor does not run at exit.
TextBlock& scratch() {
  static TextBlock* block = new TextBlock();
  return *block;
}
}  // namespace

void TextRenderer::Draw(RenderContext& ctx, std::string_view utf8, Rect box, float size, Color color, TextAlign align,
                        TextVAlign valign, int maxVisibleUtf16) {
  TextStyle style;
  style.size = size;
  style.color = color;
  style.align = align;
  style.valign = valign;
  scratch().Draw(ctx, utf8, box, style, maxVisibleUtf16);
}

Vec2 TextRenderer::Measure(std::string_view utf8, float size, float maxWidth) {
  TextStyle style;
  style.size = size;
  return scratch().Measure(utf8, maxWidth, style);
}

}  // namespace eng
