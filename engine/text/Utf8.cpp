/*
 * Converts between UTF-8 bytes and code points, and counts UTF-16 units by decoding a text from
 * start to end. Each decoding step moves at least one byte forward, so malformed input cannot
 * stall a loop over it.
 */
#include "engine/text/Utf8.hpp"

namespace eng {

// `at` must lie inside the text: its byte is read without a check.
char32_t DecodeUtf8(std::string_view s, size_t& at) {
  constexpr char32_t kBad = 0xFFFD;
  auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char b0 = byte(at);
  int extra;
  char32_t cp;
  if (b0 < 0x80) {
    ++at;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1, cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, cp = b0 & 0x07;
  } else {
    ++at;
    return kBad;
  }
  // The sequence is cut off by the end of the text; this test keeps the reads below in bounds.
  if (at + static_cast<size_t>(extra) >= s.size()) {
    ++at;
    return kBad;
  }
  // For E2 82 AC the lead byte leaves 2, then 0x82 makes it 0x82 and 0xAC makes it 0x20AC.
  for (int i = 1; i <= extra; ++i) {
    unsigned char b = byte(at + i);
    if ((b & 0xC0) != 0x80) {
      ++at;
      return kBad;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Smallest value each length may encode: C0 80 decodes to 0, below 0x80, so that overlong form
  // is refused.
  static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++at;
    return kBad;
  }
  at += static_cast<size_t>(extra) + 1;
  return cp;
}

int Utf16Length(std::string_view utf8) {
  int n = 0;
  for (size_t at = 0; at < utf8.size();) n += Utf16Units(DecodeUtf8(utf8, at));
  return n;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace eng
