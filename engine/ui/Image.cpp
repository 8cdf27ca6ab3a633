/*
 * Turns an image's fields into at most one painter call: a filled rect when no sprite is set,
 * otherwise the sprite with its options. Hidden, fully transparent and zero-filled images make no
 * call.
 */
#include "engine/ui/Image.hpp"

#include "engine/ui/UiPainter.hpp"

namespace eng {

namespace {

// The part of `r` a plain rect shows when filled to `amount`.
Rect filledPart(Rect r, FillMethod method, int origin, float amount) {
  if (method == FillMethod::Horizontal) {
    float w = r.w * amount;
    // Origin 1 keeps the far edge in place: x 0, width 100 and amount 0.25 give x 75, width 25.
    if (origin == 1) r.x += r.w - w;
    r.w = w;
  } else if (method == FillMethod::Vertical) {
    float h = r.h * amount;
    if (origin == 1) r.y += r.h - h;
    r.h = h;
  }
  return r;
}

}  // namespace

void Image::Draw(const UiDrawContext& ctx) const {
  if (!visible()) return;
  Color c = DrawColor(ctx.alpha);
  if (c.a <= 0) return;
  float amount = Clamp01(fillAmount);
  // With no fill method, an amount of 0 does not stop the draw.
  if (fillMethod != FillMethod::None && amount <= 0) return;
  if (sprite.empty()) {
    ctx.painter.FillRect(filledPart(ctx.rect, fillMethod, fillOrigin, amount), c, cornerRadius * ctx.scale.x);
    return;
  }
  SpriteOptions o;
  o.preserveAspect = preserveAspect;
  o.sliced = sliced;
  o.border = sliceBorder;
  o.borderScale = ctx.scale.x;
  o.fill = fillMethod;
  o.fillOrigin = fillOrigin;
  o.fillAmount = amount;
  ctx.painter.DrawSprite(sprite, ctx.rect, c, o);
}

}  // namespace eng
