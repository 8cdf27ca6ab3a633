/*
 * Finds a control's place on screen through UiLayout, which works it out anew from the parents on
 * each call.
 */
#include "engine/ui/UiComponent.hpp"

#include "engine/ui/UiLayout.hpp"

namespace eng {

Rect UiComponent::screenRect() const {
  UiNode n;
  return UiLayout::Locate(object(), n) ? n.screen : Rect{};
}

bool UiComponent::Locate(UiNode& out) const { return UiLayout::Locate(object(), out); }

Canvas* UiComponent::canvas() const { return UiLayout::OutermostCanvas(object()); }

}  // namespace eng
