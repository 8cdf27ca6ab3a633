#pragma once
// Where UI objects end up on screen. A node is an object's rect in its layout frame plus the
// mapping of that frame to screen pixels; the mapping carries the canvas scale and the
// Transform scales of the object and its ancestors (each about its pivot).
#include "engine/core/Math.hpp"

namespace eng {

class SceneObject;
class Canvas;

// Axis-aligned map: screen = local * scale + offset.
struct UiSpace {
  Vec2 scale{1, 1};
  Vec2 offset{};
  Vec2 ToScreen(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
  // The inverse of ToScreen; 0 on an axis whose scale is 0.
  Vec2 FromScreen(Vec2 p) const;
  Rect ToScreen(const Rect& r) const;  // normalised when a scale is negative
  // The same map after scaling by `k` about `centre` (a point of the local frame).
  UiSpace ScaledAbout(Vec2 centre, Vec2 k) const;
};

struct UiNode {
  Rect rect;  // layout frame
  UiSpace space;
  Rect screen;  // pixels
};

class UiLayout {
 public:
  // The node of `child`, placed in its parent's node.
  static UiNode Child(const SceneObject& child, const UiNode& parent);
  // The node of a canvas's own object on a screen of `screen` pixels.
  static UiNode CanvasRoot(const Canvas& canvas, Vec2 screen);
  // The node of any object under an enabled canvas, laid out for UiScreen's size. False
  // when no canvas is above it.
  static bool Locate(const SceneObject& obj, UiNode& out);
  // The outermost enabled canvas at or above `obj`, or null.
  static Canvas* OutermostCanvas(const SceneObject& obj);
};

}  // namespace eng
