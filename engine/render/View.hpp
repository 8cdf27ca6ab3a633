#pragma once
// How one camera maps world units to output pixels. World y points up, screen y down; the
// orthographic size is half the visible height in world units.
#include "engine/core/Math.hpp"

namespace eng {

struct View {
  Vec2 center{0, 0};
  float orthographicSize = 5;
  Vec2 output{1280, 720};  // pixels

  float pixelsPerUnit() const { return orthographicSize > 0 ? output.y / (2 * orthographicSize) : 1; }
  Vec2 WorldToScreen(Vec2 w) const {
    float k = pixelsPerUnit();
    return {output.x * 0.5f + (w.x - center.x) * k, output.y * 0.5f - (w.y - center.y) * k};
  }
  Vec2 ScreenToWorld(Vec2 s) const {
    float k = pixelsPerUnit();
    return {center.x + (s.x - output.x * 0.5f) / k, center.y - (s.y - output.y * 0.5f) / k};
  }
  // The visible part of the world; x, y is the lower-left corner.
  Rect WorldRect() const {
    float halfH = orthographicSize, halfW = output.y > 0 ? orthographicSize * output.x / output.y : 0;
    return {center.x - halfW, center.y - halfH, 2 * halfW, 2 * halfH};
  }
};

}  // namespace eng
