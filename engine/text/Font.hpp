#pragma once
// A typeface file opened at any pixel size. Each size reads the file as its glyphs are
// needed: a font covering Chinese is megabytes, of which a game shows a few hundred glyphs. The default font is
// assets/fonts/default.ttf (.ttc, .otf) when the game ships one, else the system's
// WenQuanYi Micro Hei, which covers Chinese. Fonts belong to the engine that opened them and go
// after its world (the labels laying text out), so glyph references never dangle.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/GlyphCache.hpp"

namespace eng {

class Font {
 public:
  // nullptr with a reason when the file is missing or not a font.
  static Font* Load(const std::filesystem::path& file, std::string& error);
  // Never null; without any font file (logged once) every glyph is blank.
  static Font& Default();
  // Where Default() looks, in order.
  static std::vector<std::filesystem::path> DefaultCandidates();

  // The file it came from; usable() is false for the blank stand-in of Default().
  const std::string& file() const { return file_; }
  bool usable() const { return usable_; }
  // Glyphs at `pixelSize` (clamped to 4..512).
  GlyphCache& AtSize(int pixelSize);

 private:
  Font() = default;
  std::string file_;
  bool usable_ = false;
  std::map<int, std::unique_ptr<GlyphCache>> sizes_;
};

}  // namespace eng
