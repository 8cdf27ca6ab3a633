#pragma once
// The glyphs of one font at one pixel size. Metrics are read when a glyph is first laid out;
// its picture is rendered when it is first drawn and kept, so text drawn glyph by glyph (a
// typewriter reveal, a counter) renders each character once.
#include <SDL_ttf.h>

#include <memory>
#include <unordered_map>

#include "engine/render/Texture.hpp"

namespace eng {

struct Glyph {
  char32_t codepoint = 0;
  int advance = 0;    // pen movement, pixels
  int offsetX = 0;    // where the picture starts relative to the pen (negative for overhangs)
  bool blank = true;  // nothing to draw (space, or no font)
  std::unique_ptr<Texture> texture;
};

class GlyphCache {
 public:
  // Owns `font` (may be null: no font file, every glyph is blank).
  GlyphCache(TTF_Font* font, int pixelSize);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // Its size, and the distance between two lines of it, in pixels.
  int pixelSize() const { return pixelSize_; }
  int lineHeight() const { return lineHeight_; }
  // Metrics of `cp`; the reference stays valid for the cache's lifetime.
  Glyph& Get(char32_t cp);
  // Extra pen movement between the pair, in pixels; 0 without a font.
  int Kerning(char32_t previous, char32_t cp) const;
  // The glyph's picture, rendered on first use; nullptr for blank glyphs.
  Texture* Picture(Glyph& g);

  long renderCount() const { return renders_; }  // glyph pictures rendered so far
  // Glyphs measured so far.
  size_t size() const { return glyphs_.size(); }

 private:
  TTF_Font* font_;
  int pixelSize_;
  int lineHeight_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  long renders_ = 0;
};

}  // namespace eng
