#pragma once
// A viewport onto a larger content rect that the finger drags along the enabled axes. The
// content is kept covering the viewport (when it is smaller, it stays at the top-left), and
// the viewport clips what lies outside it. With inertia the content glides on after a
// flick and slows down; time is the unscaled clock, so lists scroll while the game is paused.
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/UiComponent.hpp"

namespace eng {

class UiRect;

class ScrollView : public UiComponent, public PointerHandler {
 public:
  Ref<UiRect> content;
  Ref<UiRect> viewport;  // absent: this object's own rect
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // part of the speed left after one second

  // Keeps the content inside its bounds now (after code moved or resized it).
  void Clamp();
  // 0 at the top (left) end, 1 at the bottom (right) end.
  Vec2 normalizedPosition() const;
  // Scrolls to that position (each part clamped to 0..1) at once; nothing without content or viewport.
  void SetNormalizedPosition(Vec2 position);
  Vec2 velocity() const { return velocity_; }
  bool isDragging() const { return dragging_; }

  PointerEventMask HandledPointerEvents() const override;
  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnDisabled() override;
  const char* dumpKind() const override { return "scrollView"; }

 private:
  // Moves the content by `pixels` on screen (enabled axes only), within its bounds. Returns
  // the part of the move that the bounds refused.
  Vec2 MoveContent(Vec2 pixels);
  bool Rects(Rect& content, Rect& view, Vec2& pixelsPerUnit) const;

  bool dragging_ = false;
  Vec2 velocity_{};  // pixels per second
};

}  // namespace eng
