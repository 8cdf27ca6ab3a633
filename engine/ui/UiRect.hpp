#pragma once
// Placement of a UI object inside its parent's rect. Canvas units run right and DOWN from the
// canvas's top-left corner, so an anchor or pivot of (0, 0) is the top-left corner and
// (1, 1) the bottom-right one; a positive anchoredPosition.y moves the rect down.
//
//   anchorMin/anchorMax  corners of the anchor box, as fractions of the parent's rect
//   pivot                the point of this rect that anchoredPosition places (fractions)
//   anchoredPosition     the pivot's offset from the anchor box's point at `pivot`
//   size                 width and height, added to the anchor box's span (a stretched
//                        rect with size (-20, 0) is 20 units narrower than its box)
//   coverAspect          above 0: the rect then grows about its pivot to the smallest one of
//                        this width:height ratio that covers it, so a picture can fill any
//                        screen shape without being squashed (its overflow is cut by the screen)
//   fitAspect            above 0: the rect shrinks about its pivot to the largest one of this
//                        ratio that it holds, so the whole picture shows on any screen shape
//                        (letterboxed)
//
// The object's Transform scale scales the rect (and its children) about the pivot; the
// Transform position and rotation are not used by the UI. An object without a UiRect under a
// canvas fills its parent's rect.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace eng {

class UiRect : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 size{100, 100};
  float coverAspect = 0;
  float fitAspect = 0;

  // This rect, in the coordinates of the parent's rect.
  Rect Resolve(const Rect& parent) const;
  // Sets the width or height the rect will have (whatever its anchors), given its parent.
  void SetWidth(float width, const Rect& parent);
  void SetHeight(float height, const Rect& parent);
  // Fills the parent's rect.
  void Stretch();
};

}  // namespace eng
