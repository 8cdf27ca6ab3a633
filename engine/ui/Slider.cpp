/*
 * Turns touches into a value on the minValue to maxValue scale and shows it by moving the anchors
 * of the fill and handle. A press or drag becomes a fraction of the area's length, which
 * SetNormalizedValue maps to a value for SetValue to constrain, store, show and announce.
 * SetValueWithoutNotify does the same without the announcement.
 */
#include "engine/ui/Slider.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Module.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/UiLayout.hpp"
#include "engine/ui/UiRect.hpp"

namespace eng {

namespace {

bool horizontal(Slider::Direction d) { return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft; }
bool reversed(Slider::Direction d) { return d == Slider::Direction::RightToLeft || d == Slider::Direction::BottomToTop; }

// Anchors `r` from `from` to `to` along the slider's axis, across the whole other axis.
void spanAlong(UiRect& r, bool alongX, float from, float to) {
  r.anchorMin = alongX ? Vec2{from, 0} : Vec2{0, from};
  r.anchorMax = alongX ? Vec2{to, 1} : Vec2{1, to};
}

}  // namespace

float Slider::Constrain(float v) const {
  // The bounds may come in either order, so they are sorted before clamping.
  float lo = minValue < maxValue ? minValue : maxValue;
  float hi = minValue < maxValue ? maxValue : minValue;
  if (!(v >= lo)) v = lo;  // also catches NaN
  if (v > hi) v = hi;
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v) {
  v = Constrain(v);
  // Compared after constraining: with whole numbers, a drag from 2.1 to 2.4 stays at 2 and raises
  // nothing.
  if (v == value_) return;
  value_ = v;
  ShowValue();
  onValueChanged.Invoke(v);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Constrain(v);
  ShowValue();
}

float Slider::normalizedValue() const {
  // Equal bounds would divide by zero. With minValue 10 and maxValue 0, a value of 4 gives -6 /
  // -10 = 0.6.
  if (maxValue == minValue) return 0;
  return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float fraction) { SetValue(Lerp(minValue, maxValue, Clamp01(fraction))); }

void Slider::ShowValue() {
  float n = normalizedValue();
  // Reversed directions start at the right or bottom edge (the layout runs y down).
  float at = reversed(direction) ? 1 - n : n;
  // At n = 0.3 a reversed slider fills 0.7 to 1 and puts the handle at 0.7.
  float from = reversed(direction) ? at : 0;
  float to = reversed(direction) ? 1 : at;
  if (UiRect* f = fillRect.get()) spanAlong(*f, horizontal(direction), from, to);
  if (UiRect* h = handleRect.get()) spanAlong(*h, horizontal(direction), at, at);
}

void Slider::FollowPointer(Vec2 screenPoint) {
  // Values run along the area the handle (or else the fill) moves in.
  const SceneObject* area = &object();
  if (UiRect* h = handleRect.get(); h && h->object().transform().parent()) area = &h->object().transform().parent()->object();
  else if (UiRect* f = fillRect.get(); f && f->object().transform().parent()) area = &f->object().transform().parent()->object();
  UiNode n;
  // When the area can't be located, the value stays as it was.
  if (!UiLayout::Locate(*area, n)) return;
  Vec2 p = screenPoint - grabOffset_;
  float t = horizontal(direction) ? (n.screen.w > 0 ? (p.x - n.screen.x) / n.screen.w : 0)
                                  : (n.screen.h > 0 ? (p.y - n.screen.y) / n.screen.h : 0);
  t = Clamp01(t);
  SetNormalizedValue(reversed(direction) ? 1 - t : t);
}

PointerEventMask Slider::HandledPointerEvents() const {
  return Selectable::HandledPointerEvents() | PointerEventKind::BeginDrag | PointerEventKind::Drag;
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  // Reset at each accepted press, because OnDrag keeps using it until the next one.
  grabOffset_ = {};
  // Grabbing the handle keeps it under the finger instead of jumping to the touch.
  if (UiRect* h = handleRect.get()) {
    UiNode n;
    // With the handle centred at x = 100 and touched at 108, the offset is 8, so a drag to 158
    // aims at 150.
    if (UiLayout::Locate(h->object(), n) && n.screen.Contains(e.position))
      grabOffset_ = e.position - Vec2{n.screen.x + n.screen.w / 2, n.screen.y + n.screen.h / 2};
  }
  FollowPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) FollowPointer(e.position);
}

void Slider::OnCreate() {
  Selectable::OnCreate();
  // Constrains the starting value and places fill and handle without calling listeners.
  SetValueWithoutNotify(value_);
}

void Slider::DumpValue(nlohmann::ordered_json& entry) const { entry["value"] = DumpFloat(value_); }

}  // namespace eng
