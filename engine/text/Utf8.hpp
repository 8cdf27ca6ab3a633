#pragma once
// UTF-8 decoding and the UTF-16 measure the game counts characters in: a character outside
// the Basic Multilingual Plane is two units.
#include <string>
#include <string_view>

namespace eng {

// The code point at `at`, moving `at` past it. A malformed sequence reads as U+FFFD and
// skips one byte.
char32_t DecodeUtf8(std::string_view text, size_t& at);
// UTF-16 units of one code point, and of a whole UTF-8 text (malformed bytes count as U+FFFD).
constexpr int Utf16Units(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }
int Utf16Length(std::string_view utf8);
// Appends the UTF-8 bytes of `cp`.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace eng
