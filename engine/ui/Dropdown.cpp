/*
 * Makes the dropdown's list labels by adding a UiText to the item.
 */
#include "engine/ui/Dropdown.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/UiText.hpp"

namespace eng {

TextGraphic& Dropdown::AddItemLabel(SceneObject& item) const { return *item.AddComponent<UiText>(); }

}  // namespace eng
