// Line breaking with the default (Chinese) font: Chinese anywhere, Latin at spaces, long
// words anywhere, punctuation kept with its neighbour, line feeds; UTF-16 positions.
#include <gtest/gtest.h>

#include "engine/text/Font.hpp"
#include "engine/text/TextLayout.hpp"
#include "engine/text/Utf8.hpp"

using namespace eng;

namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  GlyphCache& glyphs = Font::Default().AtSize(20);
  // Sums the font's own advances, so expected widths follow the font instead of fixed pixel
  // counts. DecodeUtf8 moves `at` past the character it read, which is why the loop has no step of
  // its own.
  float Advance(std::string_view text) {
    float w = 0;
    for (size_t at = 0; at < text.size();) w += static_cast<float>(glyphs.Get(DecodeUtf8(text, at)).advance);
    return w;
  }
  // The text of each line.
  std::vector<std::u32string> Lines(std::string_view text, float width) {
    // The result stays in `layout`, so a test can call Lines and then inspect widths and positions
    // of the same build. A line's first and count index into placed().
    layout.Build(glyphs, text, width);
    std::vector<std::u32string> out;
    for (const TextLine& l : layout.lines()) {
      std::u32string s;
      for (int i = l.first; i < l.first + l.count; ++i) s += layout.placed()[i].glyph->codepoint;
      out.push_back(s);
    }
    return out;
  }
  TextLayout layout;
};

TEST_F(TextLayoutTest, TheDefaultFontShowsChinese) {
  ASSERT_TRUE(Font::Default().usable()) << "fonts-wqy-microhei missing";
  EXPECT_GT(glyphs.Get(U'你').advance, 0);
  EXPECT_EQ(glyphs.Get(U'你').advance, glyphs.Get(U'好').advance);
}

TEST_F(TextLayoutTest, ChineseBreaksBetweenAnyCharacters) {
  // The extra pixel keeps rounding from pushing out the third character, while a fourth still
  // cannot fit.
  float w = Advance("你好世") + 1;
  EXPECT_EQ(Lines("你好世界和平", w), (std::vector<std::u32string>{U"你好世", U"界和平"}));
  EXPECT_FLOAT_EQ(layout.lines()[1].width, Advance("界和平"));
  // Index 3 is 界, the first character of the second line, where x starts again from 0.
  EXPECT_FLOAT_EQ(layout.placed()[3].x, 0);
}

TEST_F(TextLayoutTest, LatinBreaksAtSpacesAndLongWordsAnywhere) {
  float w = Advance("hello world") + 1;
  EXPECT_EQ(Lines("hello world again", w), (std::vector<std::u32string>{U"hello world ", U"again"}));
  EXPECT_FLOAT_EQ(layout.lines()[0].width, Advance("hello world"));  // the trailing space hangs
  // Twelve letters without a space, at a width of about four, must be cut inside the word into at
  // least three lines.
  float narrow = Advance("abcd") + 1;
  Lines("abcdefghijkl", narrow);
  ASSERT_GE(layout.lines().size(), 3u);
  for (auto& l : layout.lines()) EXPECT_LE(l.width, narrow);
  // A width of 0 turns wrapping off.
  EXPECT_EQ(Lines("no wrapping here", 0).size(), 1u);
}

TEST_F(TextLayoutTest, PunctuationStaysWithItsNeighbour) {
  // Two characters fit, so a plain break after 你好 would put the comma at the start of a line. 好
  // has to move down with it.
  float w = Advance("你好") + 1;
  auto lines = Lines("你好，世界。「走」", w);
  for (auto& l : lines) {
    ASSERT_FALSE(l.empty());
    EXPECT_NE(l.front(), U'，');
    EXPECT_NE(l.front(), U'。');
    EXPECT_NE(l.front(), U'」');
    EXPECT_NE(l.back(), U'「');
  }
}

TEST_F(TextLayoutTest, LineFeedsAndUtf16Positions) {
  EXPECT_EQ(Lines("你好\n😀a", 0), (std::vector<std::u32string>{U"你好", U"😀a"}));
  std::vector<int> ends;
  for (auto& p : layout.placed()) ends.push_back(p.utf16End);
  // The line feed has no placed glyph but still takes unit 3, so the emoji covers units 4 and 5
  // and the letter ends at 6.
  EXPECT_EQ(ends, (std::vector<int>{1, 2, 5, 6}));  // the line feed counts one unit
  EXPECT_EQ(layout.utf16Length(), 6);
}

TEST_F(TextLayoutTest, RepeatedBuildsCostNothing) {
  layout.Build(glyphs, "你好", 100);
  layout.Build(glyphs, "你好", 100);
  EXPECT_EQ(layout.builds(), 1);
  // New text and then a new width each force a rebuild, which takes the count from 1 to 3.
  layout.Build(glyphs, "你好!", 100);
  layout.Build(glyphs, "你好!", 50);
  EXPECT_EQ(layout.builds(), 3);
}

}  // namespace

TEST_F(TextLayoutTest, MixedChineseAndLatinBreakBetweenCharactersButNeverInsideAWord) {
  // "Shift" does not fit after "按住": the line ends before the word, not inside it.
  float w = Advance("按住Shi") + 1;
  EXPECT_EQ(Lines("按住Shift键冲刺", w), (std::vector<std::u32string>{U"按住", U"Shift键", U"冲刺"}));
  // Chinese punctuation after a Latin word stays with it; a word after Chinese may begin a line.
  float w2 = Advance("点Enter") + 1;
  for (const auto& l : Lines("点Enter，再点Space。", w2)) {
    ASSERT_FALSE(l.empty());
    EXPECT_NE(l.front(), U'，');
    EXPECT_NE(l.front(), U'。');
  }
  EXPECT_EQ(Lines("点Enter，再点Space。", w2).front(), U"点") << "the comma does not fit: the word moves down with it";
  // A hyphenated word may break after its hyphen.
  float w3 = Advance("left-ri") + 1;
  EXPECT_EQ(Lines("left-right", w3), (std::vector<std::u32string>{U"left-", U"right"}));
}
