/*
 * Computes a rect from its anchors, size and aspect ratios, and solves the same formula backwards
 * to set a width or height.
 */
#include "engine/ui/UiRect.hpp"

namespace eng {

Rect UiRect::Resolve(const Rect& parent) const {
  float boxMinX = parent.x + anchorMin.x * parent.w;
  float boxMaxX = parent.x + anchorMax.x * parent.w;
  float boxMinY = parent.y + anchorMin.y * parent.h;
  float boxMaxY = parent.y + anchorMax.y * parent.h;
  float w = (boxMaxX - boxMinX) + size.x;
  float h = (boxMaxY - boxMinY) + size.y;
  // Fixed before the aspect steps, so that they resize the rect about its pivot.
  float pivotX = boxMinX + (boxMaxX - boxMinX) * pivot.x + anchoredPosition.x;
  float pivotY = boxMinY + (boxMaxY - boxMinY) * pivot.y + anchoredPosition.y;
  // A 100 by 100 rect with coverAspect 2 becomes 200 by 100; a fitAspect of 1 would then shrink it
  // back to 100 by 100.
  if (coverAspect > 0 && w > 0 && h > 0) {
    if (w < h * coverAspect) w = h * coverAspect;
    else h = w / coverAspect;
  }
  if (fitAspect > 0 && w > 0 && h > 0) {
    if (w > h * fitAspect) w = h * fitAspect;
    else h = w / fitAspect;
  }
  return {pivotX - w * pivot.x, pivotY - h * pivot.y, w, h};
}

// In a parent 200 wide with anchors 0 and 1, a width of 180 stores size.x as -20.
void UiRect::SetWidth(float width, const Rect& parent) { size.x = width - (anchorMax.x - anchorMin.x) * parent.w; }

void UiRect::SetHeight(float height, const Rect& parent) { size.y = height - (anchorMax.y - anchorMin.y) * parent.h; }

void UiRect::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {};
  size = {};
}

}  // namespace eng
