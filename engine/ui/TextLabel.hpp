#pragma once
// Base of the text package's labels, on screen (ScreenText) and in the world (WorldText):
// besides the text it can limit how much of it shows, counted in UTF-16 units, so texts can
// be revealed one character at a time while their layout stays put.
#include "engine/ui/TextGraphic.hpp"

namespace eng {

class TextLabel : public TextGraphic {
 public:
  static constexpr const char* kDefaultObjectName = "Text (Label)";

  int maxVisibleCharacters = -1;  // -1 shows the whole text

  // Length of the text in UTF-16 units.
  int textLength() const;
  const char* dumpKind() const override { return "textLabel"; }

 protected:
  int VisibleUtf16Units() const override;
};

}  // namespace eng
