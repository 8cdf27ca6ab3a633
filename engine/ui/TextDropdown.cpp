/*
 * Makes a dropdown item's label by adding a ScreenText to the item's object.
 */
#include "engine/ui/TextDropdown.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/ScreenText.hpp"

namespace eng {

TextGraphic& TextDropdown::AddItemLabel(SceneObject& item) const { return *item.AddComponent<ScreenText>(); }

}  // namespace eng
