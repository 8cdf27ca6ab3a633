/*
 * Scrolls by changing the content's anchoredPosition. Rects finds content and viewport in pixels;
 * MoveContent applies a pixel move, corrects it to the bounds and converts it to canvas units, and
 * dragging, gliding, Clamp and SetNormalizedPosition all go through it. A drag builds up a
 * smoothed velocity, which OnFrame spends after the drag ends.
 */
#include "engine/ui/ScrollView.hpp"

#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/time/Time.hpp"
#include "engine/ui/ClipRect.hpp"
#include "engine/ui/UiLayout.hpp"
#include "engine/ui/UiRect.hpp"

namespace eng {

namespace {

// How far `c` (one axis: start, length) must move to cover `v`, or to sit at its start
// when it is shorter.
float correction(float cStart, float cLen, float vStart, float vLen) {
  if (cLen <= vLen) return vStart - cStart;
  // With a viewport of 0 to 100 and content 300 long, a start of 20 gives -20; a start of -250
  // ends at 50 and gives 50.
  if (cStart > vStart) return vStart - cStart;
  if (cStart + cLen < vStart + vLen) return (vStart + vLen) - (cStart + cLen);
  return 0;
}

}  // namespace

bool ScrollView::Rects(Rect& c, Rect& v, Vec2& pixelsPerUnit) const {
  UiRect* content = this->content.get();
  if (!content) return false;
  const SceneObject& view = viewport ? viewport->object() : object();
  UiNode cn, vn, pn;
  if (!UiLayout::Locate(content->object(), cn) || !UiLayout::Locate(view, vn)) return false;
  const Transform* parent = content->object().transform().parent();
  if (!parent || !UiLayout::Locate(parent->object(), pn)) return false;
  c = cn.screen;
  v = vn.screen;
  // The parent's scale, since anchoredPosition is measured in the parent's space.
  pixelsPerUnit = pn.space.scale;
  // MoveContent divides by both parts, so a zero scale counts as failure.
  return pixelsPerUnit.x != 0 && pixelsPerUnit.y != 0;
}

Vec2 ScrollView::MoveContent(Vec2 pixels) {
  Rect c, v;
  Vec2 ppu;
  if (!Rects(c, v, ppu)) return {};
  if (!horizontal) pixels.x = 0;
  if (!vertical) pixels.y = 0;
  Vec2 wanted = pixels;
  c.x += pixels.x;
  c.y += pixels.y;
  // Measured after the move: a drag of 30 with 10 left to the end gets a correction of -20, so 10
  // is applied and 20 is returned as refused.
  Vec2 fix{horizontal ? correction(c.x, c.w, v.x, v.w) : 0, vertical ? correction(c.y, c.h, v.y, v.h) : 0};
  Vec2 moved = pixels + fix;
  content->anchoredPosition += Vec2{moved.x / ppu.x, moved.y / ppu.y};
  return wanted - moved;
}

// A zero move still gets the bounds correction.
void ScrollView::Clamp() { MoveContent({}); }

Vec2 ScrollView::normalizedPosition() const {
  Rect c, v;
  Vec2 ppu;
  if (!Rects(c, v, ppu)) return {};
  // Content no longer than the viewport has no travel; reporting 0 also avoids dividing by zero.
  auto axis = [](float cs, float cl, float vs, float vl) { return cl > vl ? Clamp01((vs - cs) / (cl - vl)) : 0.0f; };
  return {axis(c.x, c.w, v.x, v.w), axis(c.y, c.h, v.y, v.h)};
}

void ScrollView::SetNormalizedPosition(Vec2 n) {
  Rect c, v;
  Vec2 ppu;
  if (!Rects(c, v, ppu)) return;
  // The content's start for `n`, compared with where it is.
  Vec2 target{v.x - Clamp01(n.x) * (c.w - v.w), v.y - Clamp01(n.y) * (c.h - v.h)};
  // Content of 300 in a viewport of 100 travels 200, so 0.5 puts its start 100 before the
  // viewport's.
  MoveContent({target.x - c.x, target.y - c.y});
}

PointerEventMask ScrollView::HandledPointerEvents() const {
  return PointerEventKind::Down | PointerEventKind::BeginDrag | PointerEventKind::Drag | PointerEventKind::EndDrag;
}

void ScrollView::OnPointerDown(PointerEventData&) { velocity_ = {}; }  // a touch stops a glide

void ScrollView::OnBeginDrag(PointerEventData&) {
  dragging_ = true;
  velocity_ = {};
}

void ScrollView::OnDrag(PointerEventData& e) {
  if (!dragging_) return;
  MoveContent(e.delta);
  float dt = Time::unscaledDeltaTime();
  if (dt > 0) {
    Vec2 now{horizontal ? e.delta.x / dt : 0, vertical ? e.delta.y / dt : 0};
    // From rest, a steady 1000 pixels per second gives 500, 750, then 875.
    velocity_ = Lerp(velocity_, now, 0.5f);  // smooth out uneven frames
  }
}

void ScrollView::OnEndDrag(PointerEventData&) {
  dragging_ = false;
  if (!inertia) velocity_ = {};
}

void ScrollView::OnCreate() {
  // The viewport clips the content.
  SceneObject& view = viewport ? viewport->object() : object();
  if (!view.GetComponent<ClipRect>()) view.AddComponent<ClipRect>();
}

void ScrollView::OnFrame() {
  if (dragging_ || (velocity_.x == 0 && velocity_.y == 0)) return;
  float dt = Time::unscaledDeltaTime();
  Vec2 refused = MoveContent(velocity_ * dt);
  if (refused.x != 0) velocity_.x = 0;  // ran into an end
  if (refused.y != 0) velocity_.y = 0;
  // The power of dt makes the slowdown independent of frame rate: at 0.135, two half-second steps
  // keep about 0.367 each, 0.135 together.
  velocity_ = velocity_ * std::pow(decelerationRate, dt);
  // The decay alone would only creep towards zero, so slow glides are ended here.
  if (velocity_.Length() < 1) velocity_ = {};
}

void ScrollView::OnDisabled() {
  dragging_ = false;
  velocity_ = {};
}

}  // namespace eng
