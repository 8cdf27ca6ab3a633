/*
 * Measures glyphs on request and renders their pictures only when asked to draw them. Get() stores
 * the metrics in a map, and Picture() later fills in the texture of that same entry, so a glyph
 * must come from Get() of this cache.
 */
#include "engine/text/GlyphCache.hpp"

namespace eng {

namespace {

bool IsBlank(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0xA0 || cp < 0x20; }

SurfacePtr RenderGlyph(TTF_Font* font, char32_t cp) {
  // White, tinted at draw time.
  return SurfacePtr(TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255}));
}

}  // namespace

GlyphCache::GlyphCache(TTF_Font* font, int pixelSize)
    : font_(font), pixelSize_(pixelSize), lineHeight_(font ? TTF_FontHeight(font) : pixelSize) {}

GlyphCache::~GlyphCache() {
  // The textures hold a callback that renders with font_, so they go before the font is closed.
  glyphs_.clear();
  if (font_) TTF_CloseFont(font_);
}

Glyph& GlyphCache::Get(char32_t cp) {
  auto it = glyphs_.find(cp);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  g.codepoint = cp;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (font_ && TTF_GlyphMetrics32(font_, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) == 0) {
    g.advance = advance;
    g.offsetX = minx < 0 ? minx : 0;
    g.blank = IsBlank(cp);
  } else {
    // Without metrics the glyph stays blank but still moves the pen half the pixel size: 16 at
    // size 32.
    g.advance = pixelSize_ / 2;
  }
  if (cp == '\t') g.advance *= 4;
  // Map nodes do not move when the table grows, which keeps returned references valid.
  return glyphs_.emplace(cp, std::move(g)).first->second;
}

int GlyphCache::Kerning(char32_t previous, char32_t cp) const {
  if (!font_ || !previous) return 0;
  return TTF_GetFontKerningSizeGlyphs32(font_, static_cast<Uint32>(previous), static_cast<Uint32>(cp));
}

Texture* GlyphCache::Picture(Glyph& g) {
  if (g.blank) return nullptr;
  if (!g.texture) {
    SurfacePtr pixels = RenderGlyph(font_, g.codepoint);
    ++renders_;
    if (!pixels) {
      // Marked blank so that a failed render is not repeated on every draw.
      g.blank = true;
      return nullptr;
    }
    TTF_Font* font = font_;
    char32_t cp = g.codepoint;
    g.texture = std::make_unique<Texture>(std::move(pixels), [font, cp] { return RenderGlyph(font, cp); });
  }
  return g.texture.get();
}

}  // namespace eng
