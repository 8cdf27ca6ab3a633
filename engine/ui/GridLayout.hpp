#pragma once
// Arranges the active children of its object in a grid of equal cells, row by row from the
// top-left, and can grow the object to fit them (a scroll view's content with one button per
// level). Runs after every frame's updates, so children added during a frame are in place
// before it is drawn; Arrange() does it at once.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/UiStyle.hpp"

namespace eng {

class GridLayout : public Component {
 public:
  Vec2 cellSize{200, 100};
  Vec2 spacing{};
  Insets padding;
  int columns = 0;         // 0: as many as fit in the width
  bool fitHeight = false;  // set this object's height to hold every row

  // Places the children now; nothing when no canvas is above the object.
  void Arrange();
  void OnAfterFrame() override { Arrange(); }
};

}  // namespace eng
