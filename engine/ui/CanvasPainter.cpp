/*
 * Turns the canvases' drawing calls into renderer calls. Paint lends the render context to the
 * other methods for the length of Canvas::DrawAll; outside it the drawing methods do nothing and
 * OutputSize gives a fixed fallback. Text layouts outlive the frame in a map keyed by owner, which
 * Paint sweeps from time to time.
 */
#include "engine/ui/CanvasPainter.hpp"

#include <algorithm>

#include "engine/render/RenderContext.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/ui/Canvas.hpp"

namespace eng {

namespace {

constexpr long kForgetAfterFrames = 120;  // layouts of labels not drawn for this long go

// The part of `r` a partly filled image shows: `amount` of its width or height, kept at the
// left/top (origin 0) or right/bottom (origin 1).
Rect Filled(Rect r, const SpriteOptions& o) {
  bool across = o.fill == FillMethod::Horizontal;
  // The references pick one axis of the copied rect, so the same steps serve both directions. With
  // x 10, width 200 and amount 0.25, 50 is kept: x stays 10 for origin 0 and becomes 160 for
  // origin 1.
  float& start = across ? r.x : r.y;
  float& length = across ? r.w : r.h;
  float kept = length * Clamp01(o.fillAmount);
  if (o.fillOrigin == 1) start += length - kept;
  length = kept;
  return r;
}

// The largest rect of the sprite's shape inside `r`, centred.
Rect Fit(Rect r, Vec2 shape) {
  if (shape.x <= 0 || shape.y <= 0 || r.w <= 0 || r.h <= 0) return r;
  // The smaller ratio fits both ways: a 100 x 50 shape in a 200 x 200 rect gives k = 2, so 200 x
  // 100, moved 50 along y to centre it.
  float k = std::min(r.w / shape.x, r.h / shape.y);
  float w = shape.x * k, h = shape.y * k;
  return {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
}

}  // namespace

void CanvasPainter::Paint(RenderContext& ctx) {
  ctx_ = &ctx;
  ++frame_;
  Canvas::DrawAll(*this);
  ctx_ = nullptr;
  // A layout last used on frame 120 is exactly 120 old at the sweep on 240, so it stays and goes
  // on 360.
  if (frame_ % kForgetAfterFrames == 0) {
    for (auto it = blocks_.begin(); it != blocks_.end();)
      it = frame_ - it->second.lastFrame > kForgetAfterFrames ? blocks_.erase(it) : std::next(it);
  }
}

Vec2 CanvasPainter::OutputSize() const { return ctx_ ? ctx_->outputSize() : Vec2{1280, 720}; }

void CanvasPainter::FillRect(const Rect& rect, Color color, float cornerRadius) {
  if (!ctx_) return;
  if (cornerRadius > 0) ctx_->FillRoundedRect(rect, cornerRadius, color);
  else ctx_->FillRect(rect, color);
}

void CanvasPainter::DrawSprite(std::string_view path, const Rect& rect, Color tint, const SpriteOptions& o) {
  if (!ctx_) return;
  auto sprite = SpriteCache::Get().Load(path);  // a missing one is logged once and draws nothing
  if (!sprite) return;
  Rect target = rect;
  if (o.preserveAspect && !o.sliced) target = Fit(rect, {sprite->region().w, sprite->region().h});
  bool partial = o.fill != FillMethod::None && o.fillAmount < 1;
  // A partial fill is cut with a clip instead of a smaller target, so the picture is not squeezed
  // as the amount falls.
  if (partial) ctx_->PushClip(Filled(target, o));
  SpriteDrawOptions d;
  d.sliced = o.sliced;
  d.borderScale = o.borderScale;
  d.border = SpriteBorder{o.border.left, o.border.bottom, o.border.right, o.border.top};
  ctx_->DrawSprite(*sprite, target, tint, d);
  if (partial) ctx_->PopClip();
}

void CanvasPainter::DrawText(std::string_view utf8, const Rect& rect, const UiTextStyle& style) {
  if (!ctx_) return;
  TextStyle s;
  s.size = style.fontSize;
  s.color = style.color;
  // The casts go by number, so the UI's alignment enums and the text module's must keep matching
  // values.
  s.align = static_cast<TextAlign>(static_cast<int>(style.align));
  s.valign = static_cast<TextVAlign>(static_cast<int>(style.valign));
  s.wrap = style.wrap;
  // Texts without an owner share this one block, so no layout is kept for them individually.
  TextBlock* block = &unowned_;
  if (style.owner) {
    Kept& kept = blocks_[style.owner];
    kept.lastFrame = frame_;
    block = &kept.block;
  }
  block->Draw(*ctx_, utf8, rect, s, style.maxVisibleUtf16Units);
}

void CanvasPainter::PushClip(const Rect& rect) {
  if (ctx_) ctx_->PushClip(rect);
}

void CanvasPainter::PopClip() {
  if (ctx_) ctx_->PopClip();
}

}  // namespace eng
