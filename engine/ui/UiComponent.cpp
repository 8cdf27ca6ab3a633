#include "engine/ui/UiComponent.hpp"

#include "engine/ui/TextGraphic.hpp"
#include "engine/ui/UiFinder.hpp"
#include "engine/ui/UiLayout.hpp"

namespace eng {

Rect UiComponent::screenRect() const {
  UiNode n;
  return UiLayout::Locate(object(), n) ? n.screen : Rect{};
}

bool UiComponent::Locate(UiNode& out) const { return UiLayout::Locate(object(), out); }

Canvas* UiComponent::canvas() const { return UiLayout::OutermostCanvas(object()); }

bool UiComponent::Caption(std::string& out) const {
  const TextGraphic* label = UiFinder::OwnLabel(object(), false);
  if (!label) return false;
  out = label->text;
  return true;
}

}  // namespace eng
