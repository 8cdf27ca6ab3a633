#pragma once
// Text lengths as the UI counts them: in UTF-16 code units, so a character outside the basic
// plane (most emoji) counts two. Texts are stored as UTF-8.
#include <string_view>

namespace eng::utf16 {

// Units of the whole text. Broken UTF-8 bytes count one unit each.
int Length(std::string_view utf8);
// The longest leading part of `utf8` that fits in `units` units without splitting a
// character; a negative `units` keeps the whole text.
std::string_view Prefix(std::string_view utf8, int units);

}  // namespace eng::utf16
