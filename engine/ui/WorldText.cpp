/*
 * Registers the label's data fields and draws it by turning its world-unit box and font size into
 * pixels. Draw combines the object's scale with the view's zoom, centres the box on the object's
 * screen position and hands the text block a style built afresh on each call.
 */
#include "engine/ui/WorldText.hpp"

#include <cmath>

#include "engine/core/ComponentRegistry.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/RenderContext.hpp"
#include "engine/text/Utf8.hpp"

namespace eng {

URGE_COMPONENT(WorldText)
    .Field("text", &WorldText::text)
    .Field("fontSize", &WorldText::fontSize)
    .Field("color", &WorldText::color)
    .Field("alignment", &WorldText::alignment)
    .Field("verticalAlignment", &WorldText::verticalAlignment)
    .Field("boxSize", &WorldText::boxSize)
    .Field("lineSpacing", &WorldText::lineSpacing)
    .Field("largeText", &WorldText::largeText)
    .Field("maxVisibleCharacters", &WorldText::maxVisibleCharacters)
    .Field("sortingLayer", &WorldText::sortingLayer)
    .Field("sortingOrder", &WorldText::sortingOrder);

void WorldText::Draw(RenderContext& ctx) {
  const std::string& shown = shownText();
  if (shown.empty() || maxVisibleCharacters == 0) return;
  const View& view = ctx.view();
  Vec2 scale = transform().lossyScale();
  float k = view.pixelsPerUnit();
  // The absolute value keeps box and font sizes positive when a negative scale mirrors the object.
  // With scale -2 and 50 pixels per unit, sx is 100 and a box 4 wide becomes 400.
  float sx = std::fabs(scale.x) * k, sy = std::fabs(scale.y) * k;
  Vec2 centre = view.WorldToScreen(transform().position().xy());
  float w = boxSize.x * sx, h = boxSize.y * sy;
  Vec2 out = view.output;
  // Text may overflow its box: cull only when it is far off screen.
  if (std::fabs(centre.x - out.x * 0.5f) > out.x + w || std::fabs(centre.y - out.y * 0.5f) > out.y + h) return;
  TextStyle style;
  // Only the vertical scale sizes the font; the horizontal one just widens the box.
  style.size = shownFontSize() * sy;
  style.color = color;
  style.align = alignment;
  style.valign = verticalAlignment;
  style.lineSpacing = lineSpacing;
  style.wrap = wrap && boxSize.x > 0;
  style.exactSize = false;
  block_.Draw(ctx, shown, {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}, style, maxVisibleCharacters);
}

}  // namespace eng
