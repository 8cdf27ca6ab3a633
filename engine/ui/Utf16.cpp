/*
 * Measures and cuts UTF-8 text in UTF-16 units; both functions advance by the same step, so they
 * agree on characters and broken bytes.
 */
#include "engine/ui/Utf16.hpp"

namespace eng::utf16 {

namespace {

// Bytes of the UTF-8 sequence starting at `i` and the UTF-16 units it stands for.
void Step(std::string_view s, size_t i, size_t& bytes, int& units) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte's top bits give the length: 0xE4 starts three bytes, while a stray 0x80 gives 0.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) {
    bytes = 1;
    units = 1;
    return;
  }
  for (size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
      bytes = 1;
      units = 1;
      return;
    }
  }
  bytes = n;
  // Four-byte sequences need a surrogate pair.
  units = n == 4 ? 2 : 1;
}

}  // namespace

int Length(std::string_view utf8) {
  int total = 0;
  for (size_t i = 0; i < utf8.size();) {
    size_t bytes;
    int units;
    Step(utf8, i, bytes, units);
    i += bytes;
    total += units;
  }
  return total;
}

std::string_view Prefix(std::string_view utf8, int units) {
  if (units < 0) return utf8;
  int used = 0;
  size_t i = 0;
  while (i < utf8.size()) {
    size_t bytes;
    int u;
    Step(utf8, i, bytes, u);
    // With one unit left, a character of two is dropped whole.
    if (used + u > units) break;
    used += u;
    i += bytes;
  }
  return utf8.substr(0, i);
}

}  // namespace eng::utf16
