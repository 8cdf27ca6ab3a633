// UTF-8 decoding and the UTF-16 measure of visible-character limits.
#include <gtest/gtest.h>

#include "engine/text/Utf8.hpp"

using namespace eng;

TEST(TextUtf8, CountsUtf16UnitsLikeTheGame) {
  EXPECT_EQ(Utf16Length(""), 0);
  EXPECT_EQ(Utf16Length("abc"), 3);
  EXPECT_EQ(Utf16Length("你好"), 2);
  EXPECT_EQ(Utf16Length("你好😀a"), 5);  // the emoji lies outside the BMP: two units
  EXPECT_EQ(Utf16Length("a\nb"), 3);
}

TEST(TextUtf8, DecodesAndRoundTrips) {
  const char32_t points[] = {U'a', U'é', U'你', U'😀', 0x10FFFF};
  std::string text;
  for (char32_t cp : points) AppendUtf8(text, cp);
  size_t at = 0;
  for (char32_t cp : points) EXPECT_EQ(DecodeUtf8(text, at), cp);
  EXPECT_EQ(at, text.size());
}

TEST(TextUtf8, MalformedBytesReadAsReplacementOneByteEach) {
  struct Case {
    std::string bytes;
    int units;
  };
  const Case cases[] = {
      {"\xff", 1},          // never valid
      {"\xe4\xbd", 2},      // cut-off sequence
      {"\xc0\xaf", 2},      // overlong '/'
      {"\xed\xa0\x80", 3},  // a lone surrogate
      {"a\x80"
       "b",
       3},  // stray continuation byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf16Length(c.bytes), c.units) << c.units;
    size_t at = 0;
    EXPECT_EQ(DecodeUtf8(c.bytes, at), c.bytes[0] == 'a' ? U'a' : U'\uFFFD');
  }
}
