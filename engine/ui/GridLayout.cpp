/*
 * Derives a column count from the object's located width, writes anchors, size and position into
 * each active child's UiRect, then can set the object's own height from the number of children
 * placed.
 */
#include "engine/ui/GridLayout.hpp"

#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/UiLayout.hpp"
#include "engine/ui/UiRect.hpp"

namespace eng {

void GridLayout::Arrange() {
  UiNode self;
  if (!UiLayout::Locate(object(), self)) return;
  int cols = columns;
  if (cols <= 0) {
    // One spacing is added because n columns have n - 1 gaps: room for 620 with cells of 200 and
    // spacing 10 is 630 / 210 = 3 columns.
    float room = self.rect.w - padding.left - padding.right + spacing.x;
    float step = cellSize.x + spacing.x;
    cols = step > 0 ? static_cast<int>(std::floor(room / step)) : 1;
  }
  if (cols < 1) cols = 1;
  int index = 0;
  for (Transform* child : object().transform().children()) {
    SceneObject& c = child->object();
    UiRect* r = c.activeSelf() ? c.GetComponent<UiRect>() : nullptr;
    if (!r) continue;
    int col = index % cols, row = index / cols;
    ++index;
    Vec2 cellTopLeft{padding.left + col * (cellSize.x + spacing.x), padding.top + row * (cellSize.y + spacing.y)};
    r->anchorMin = r->anchorMax = {0, 0};
    r->size = cellSize;
    r->anchoredPosition = cellTopLeft + Vec2{cellSize.x * r->pivot.x, cellSize.y * r->pivot.y};
  }
  if (!fitHeight) return;
  UiRect* own = GetComponent<UiRect>();
  const Transform* parent = object().transform().parent();
  UiNode p;
  if (!own || !parent || !UiLayout::Locate(parent->object(), p)) return;
  // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
  int rows = (index + cols - 1) / cols;
  float height = padding.top + padding.bottom + rows * cellSize.y + (rows > 0 ? (rows - 1) * spacing.y : 0);
  own->SetHeight(height, p.rect);
}

}  // namespace eng
