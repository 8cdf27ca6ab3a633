#pragma once
// Text broken into lines for a box width. Chinese (and other wide scripts) may break between
// any two characters, except before closing or after opening punctuation; other text breaks
// at spaces, and a word longer than the line anywhere. Positions are in the glyph cache's
// pixels; alignment is applied when drawing, so it costs no new layout.
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/GlyphCache.hpp"

namespace eng {

struct PlacedGlyph {
  Glyph* glyph;
  float x;  // pen position within its line
  int line;
  int utf16End;  // UTF-16 units of the text up to and including this character
};

struct TextLine {
  float width = 0;  // without trailing spaces
  int first = 0;    // first glyph
  int count = 0;
};

class TextLayout {
 public:
  // `maxWidth` <= 0: lines end only at line feeds. Repeating the last call costs nothing.
  void Build(GlyphCache& glyphs, std::string_view utf8, float maxWidth);

  // The result of the last Build, valid until the next; the glyphs belong to the cache.
  GlyphCache* glyphs() const { return cache_; }
  const std::vector<PlacedGlyph>& placed() const { return placed_; }
  const std::vector<TextLine>& lines() const { return lines_; }
  float width() const;                        // of the widest line
  float height(float lineSpacing = 1) const;  // of all lines
  int utf16Length() const { return utf16Length_; }
  long builds() const { return builds_; }  // layouts actually made

 private:
  void BreakAt(int at);
  int ForcedCut(int index, char32_t cp) const;  // -1: no place to cut
  void CloseLine(int end);                      // the current line holds the glyphs before `end`

  GlyphCache* cache_ = nullptr;
  std::string text_;
  float maxWidth_ = 0;
  bool built_ = false;
  std::vector<PlacedGlyph> placed_;
  std::vector<TextLine> lines_;
  float pen_ = 0;
  int utf16Length_ = 0;
  long builds_ = 0;
};

// Whether a line may end between `before` and `after`.
bool LineBreakBetween(char32_t before, char32_t after);

}  // namespace eng
