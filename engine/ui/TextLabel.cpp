/*
 * Measures the text as shown in the player's language and turns any negative limit into -1.
 */
#include "engine/ui/TextLabel.hpp"

#include "engine/ui/Utf16.hpp"

namespace eng {

int TextLabel::textLength() const { return utf16::Length(shownText()); }

int TextLabel::VisibleUtf16Units() const { return maxVisibleCharacters < 0 ? -1 : maxVisibleCharacters; }

}  // namespace eng
