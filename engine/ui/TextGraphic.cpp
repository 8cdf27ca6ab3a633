/*
 * Turns a label's fields into a text style for the painter, leaving early when nothing would show.
 */
#include "engine/ui/TextGraphic.hpp"

#include "engine/ui/UiPainter.hpp"

namespace eng {

void TextGraphic::Draw(const UiDrawContext& ctx) const {
  if (!visible() || text.empty()) return;
  int units = VisibleUtf16Units();
  if (units == 0) return;
  UiTextStyle style;
  // Converts canvas units to output pixels: 36 at a scale of 0.5 becomes 18.
  style.fontSize = fontSize * ctx.scale.y;
  style.color = DrawColor(ctx.alpha);
  if (style.color.a <= 0) return;
  style.align = alignment;
  style.valign = verticalAlignment;
  style.owner = this;
  style.wrap = wrap;
  style.maxVisibleUtf16Units = units;
  ctx.painter.DrawText(text, ctx.rect, style);
}

bool TextGraphic::Caption(std::string& out) const {
  out = text;
  return true;
}

}  // namespace eng
