#pragma once
// Finds what a touch lands on: the topmost raycast-target graphic under a screen point, over
// all active canvases (the last drawn is the first hit). Inactive objects, disabled or
// hidden graphics, subtrees under a canvas group that does not block raycasts and the parts
// of children outside a clipping rect are passed over.
#include "engine/core/Math.hpp"

namespace eng {

class SceneObject;
class Canvas;

class UiRaycaster {
 public:
  // The object of the graphic hit, or null.
  static SceneObject* Raycast(Vec2 screenPoint);
  // The same within one canvas; null when it is not active.
  static SceneObject* Raycast(const Canvas& canvas, Vec2 screenPoint);
};

}  // namespace eng
