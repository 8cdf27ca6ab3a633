#pragma once
// The root of a screen-space UI. Its rect covers the screen; its units are those of the
// reference resolution, scaled to the screen by blending the width and height ratios
// (0 follows the width, 1 the height, in between a geometric blend). It draws its subtree in
// hierarchy order: a parent before its children, a later sibling over an earlier one, so the
// layer children "Bottom", "Middle", "Top", "System" stack in that order.
//
// Only the outermost canvas of a tree defines the screen mapping; a canvas inside another
// is laid out like any other UI object.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace eng {

class UiPainter;

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;
  // Above 0: the canvas is never narrower than this many units. On a screen narrower than
  // that for the blended scale (a portrait window), the scale follows the width instead, so
  // what is laid out for that width still fits, only smaller.
  float minWidth = 0;
  Ref<SceneObject> renderCamera;  // the object of the camera that shows this canvas
  int sortOrder = 0;              // canvases with a higher order draw later (on top)

  // Screen pixels per canvas unit.
  // Screen pixels per canvas unit for a screen of that size.
  float ScaleFor(Vec2 screenPixels) const;
  float scaleFactor() const;  // for UiScreen's size

  // Draws its active subtree into the painter; nothing while inactive. The painter is the
  // caller's and only used during the call.
  void Draw(UiPainter& painter) const;
  // Every active outermost canvas, back to front. Sets UiScreen's size to the painter's.
  static void DrawAll(UiPainter& painter);
  // Active outermost canvases, back to front (sort order, then hierarchy order).
  // The list is the engine's, rebuilt at each call: valid until the next one.
  static const std::vector<Canvas*>& InDrawOrder();

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;
};

}  // namespace eng
