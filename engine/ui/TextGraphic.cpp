/*
 * Turns a label's fields into a UiTextStyle and hands it to the painter with the text in the
 * player's language. The last translation is kept, and made again only when the text or the text
 * generation has changed.
 */
#include "engine/ui/TextGraphic.hpp"

#include "engine/text/TextSet.hpp"
#include "engine/ui/UiPainter.hpp"

namespace eng {

void TextGraphic::Draw(const UiDrawContext& ctx) const {
  if (!visible() || text.empty()) return;
  int units = VisibleUtf16Units();
  if (units == 0) return;
  UiTextStyle style;
  // Only the vertical scale sizes the glyphs: fontSize 36 at a ctx.scale.y of 1.5 gives 54.
  style.fontSize = shownFontSize() * ctx.scale.y;
  style.color = DrawColor(ctx.alpha);
  if (style.color.a <= 0) return;
  style.align = alignment;
  style.valign = verticalAlignment;
  style.owner = this;
  style.wrap = wrap;
  style.maxVisibleUtf16Units = units;
  ctx.painter.DrawText(shownText(), ctx.rect, style);
}

const std::string& TextGraphic::shownText() const {
  if (texts::Language() == texts::kChinese) return text;
  if (shownGeneration_ != texts::Generation() || shownFor_ != text) {
    shownFor_ = text;
    shownGeneration_ = texts::Generation();
    shown_ = texts::Shown(text);
  }
  return shown_;
}

bool TextGraphic::Caption(std::string& out) const {
  out = shownText();
  return true;
}

}  // namespace eng
