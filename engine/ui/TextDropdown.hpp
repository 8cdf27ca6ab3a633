#pragma once
// The text package's dropdown; its list labels are screen texts.
#include "engine/ui/DropdownBase.hpp"

namespace eng {

class TextDropdown : public DropdownBase {
 public:
  TextGraphic& AddItemLabel(SceneObject& item) const override;
  const char* dumpKind() const override { return "textDropdown"; }
};

}  // namespace eng
