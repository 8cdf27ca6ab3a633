#pragma once
// The toolkit's own dropdown; its list labels are toolkit texts.
#include "engine/ui/DropdownBase.hpp"

namespace eng {

class Dropdown : public DropdownBase {
 public:
  TextGraphic& AddItemLabel(SceneObject& item) const override;
  const char* dumpKind() const override { return "dropdown"; }
};

}  // namespace eng
