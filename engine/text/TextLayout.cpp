/*
 * Breaks UTF-8 text into lines and gives its glyphs pen positions, in one pass over the
 * characters. Build appends glyphs to the current line; when one overflows, BreakAt moves the tail
 * of the line to a new one, from the last allowed break or from the place ForcedCut finds.
 * CloseLine settles a line's glyph count and width once its end is known. The glyphs stay in the
 * cache, so a different cache also means a new layout.
 */
#include "engine/text/TextLayout.hpp"

#include <algorithm>

#include "engine/text/Utf8.hpp"

namespace eng {

namespace {

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Scripts written without spaces between words, and emoji.
bool IsWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x1F300 && c <= 0x1FAFF) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

bool In(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// Punctuation that must not begin a line, and that must not end one.
bool NoLineStart(char32_t c) { return In(c, U"，。、；：？！）】」』》〉〕”’…—～·,.;:?!)]}%"); }
bool NoLineEnd(char32_t c) { return In(c, U"（【「『《〈〔“‘([{"); }

bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool LineBreakBetween(char32_t before, char32_t after) {
  // The punctuation rules come before the space rule: in "a ," no break is allowed before the
  // comma although a space precedes it. `before` is 0 at the start of the text and after a line
  // feed.
  if (!before || NoLineStart(after) || NoLineEnd(before)) return false;
  // After a hyphen between letters ("left-right"), not before a number ("-5").
  if (before == '-' && IsLetter(after)) return true;
  return IsSpace(before) || IsWide(before) || IsWide(after);
}

void TextLayout::Build(GlyphCache& glyphs, std::string_view utf8, float maxWidth) {
  if (built_ && cache_ == &glyphs && maxWidth == maxWidth_ && utf8 == text_) return;
  built_ = true;
  cache_ = &glyphs;
  maxWidth_ = maxWidth;
  text_.assign(utf8);
  ++builds_;
  placed_.clear();
  lines_.clear();
  lines_.push_back({});
  pen_ = 0;
  utf16Length_ = 0;

  char32_t prev = 0;
  int breakAt = -1;  // glyph a new line may begin with
  for (size_t at = 0; at < text_.size();) {
    char32_t cp = DecodeUtf8(text_, at);
    // Counted before carriage returns and line feeds are skipped, so in "a", line feed, "b" the
    // glyph of b ends at unit 3.
    utf16Length_ += Utf16Units(cp);
    if (cp == '\r') continue;
    if (cp == '\n') {
      CloseLine(static_cast<int>(placed_.size()));
      lines_.push_back({0, static_cast<int>(placed_.size()), 0});
      pen_ = 0;
      prev = 0;
      breakAt = -1;
      continue;
    }
    Glyph& g = glyphs.Get(cp);
    int index = static_cast<int>(placed_.size());
    int first = lines_.back().first;
    if (index > first && LineBreakBetween(prev, cp)) breakAt = index;
    float x = pen_ + (index > first ? static_cast<float>(glyphs.Kerning(prev, cp)) : 0);
    // A blank glyph does not cause a break: it hangs past the edge, and CloseLine leaves it out of
    // the width.
    if (maxWidth > 0 && index > first && !g.blank && x + g.advance > maxWidth) {
      int cut = breakAt > first ? breakAt : ForcedCut(index, cp);
      if (cut >= 0) {
        BreakAt(cut);
        x = pen_;
      }
      breakAt = -1;
    }
    placed_.push_back({&g, x, static_cast<int>(lines_.size()) - 1, utf16Length_});
    pen_ = x + static_cast<float>(g.advance);
    prev = cp;
  }
  CloseLine(static_cast<int>(placed_.size()));
}

int TextLayout::ForcedCut(int index, char32_t cp) const {
  // No break opportunity on the line: cut before the overflowing character, stepping back
  // over pairs that must stay together. When there is no such place, punctuation hangs.
  int first = lines_.back().first;
  auto at = [&](int i) { return i == index ? cp : placed_[i].glyph->codepoint; };
  auto joined = [&](int c) { return NoLineStart(at(c)) || NoLineEnd(at(c - 1)); };
  // With "abc" on the line and "," overflowing, c starts at 3, steps back to 2 and stops there, so
  // "c," begins the next line. The cut stays after `first`, or the old line would be left empty.
  int c = index;
  while (c - 1 > first && joined(c)) --c;
  return joined(c) ? -1 : c;
}

void TextLayout::BreakAt(int at) {
  int end = static_cast<int>(placed_.size());
  // When the cut is the overflowing glyph itself, no placed glyph moves and the shift is the whole
  // pen, which returns to 0.
  float shift = at < end ? placed_[at].x : pen_;
  CloseLine(at);
  lines_.push_back({0, at, 0});
  int lineIndex = static_cast<int>(lines_.size()) - 1;
  for (int i = at; i < end; ++i) {
    placed_[i].x -= shift;
    placed_[i].line = lineIndex;
  }
  pen_ -= shift;
}

void TextLayout::CloseLine(int end) {
  TextLine& line = lines_.back();
  line.count = end - line.first;
  float w = 0;
  for (int i = line.first; i < end; ++i)
    if (!placed_[i].glyph->blank) w = std::max(w, placed_[i].x + static_cast<float>(placed_[i].glyph->advance));
  line.width = w;
}

float TextLayout::width() const {
  float w = 0;
  for (const TextLine& l : lines_) w = std::max(w, l.width);
  return w;
}

float TextLayout::height(float lineSpacing) const {
  // There is no cache before the first Build. After it, even an empty text has one line and its
  // height.
  if (!cache_) return 0;
  return static_cast<float>(lines_.size()) * static_cast<float>(cache_->lineHeight()) * lineSpacing;
}

}  // namespace eng
