#pragma once
// The toolkit's own text label.
#include "engine/ui/TextGraphic.hpp"

namespace eng {

class UiText : public TextGraphic {
 public:
  static constexpr const char* kDefaultObjectName = "Text";
  const char* dumpKind() const override { return "text"; }
};

}  // namespace eng
