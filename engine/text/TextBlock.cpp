/*
 * Draws and measures text through a stored layout made at a whole glyph size, then scaled to the
 * size asked for. Draw() and Measure() both go through Prepare(), which picks the glyph size,
 * rebuilds the layout if needed and returns the scale. Both share that one layout, so it reflects
 * whichever ran last.
 */
#include "engine/text/TextBlock.hpp"

#include <cmath>

#include "engine/render/RenderContext.hpp"
#include "engine/text/Font.hpp"

namespace eng {

namespace {
// The same limits as in Font::AtSize(); if they differed, the scale would be computed from a size
// the cache does not have.
constexpr int kMinGlyphSize = 4;
constexpr int kMaxGlyphSize = 512;

int ClampSize(float s) {
  int i = static_cast<int>(std::lround(s));
  return i < kMinGlyphSize ? kMinGlyphSize : (i > kMaxGlyphSize ? kMaxGlyphSize : i);
}
}  // namespace

int SteppedGlyphSize(float size, int current) {
  // Quarter-octave steps; the current size stays while it is at most 1.5x too large.
  if (current >= size && current <= size * 1.5f) return current;
  if (!(size > 0)) return kMinGlyphSize;
  // Size 30 rounds up to 32 and size 33 to 39, so glyphs are normally shrunk, not enlarged. The
  // small subtractions keep rounding errors from pushing an exact 32 to the next step.
  float step = std::exp2(std::ceil(4.0f * std::log2(size) - 1e-4f) * 0.25f);
  return ClampSize(std::ceil(step - 1e-3f));
}

float TextBlock::Prepare(std::string_view utf8, float width, const TextStyle& style) {
  raster_ = style.exactSize ? ClampSize(style.size) : SteppedGlyphSize(style.size, raster_);
  float scale = style.size / static_cast<float>(raster_);
  Font& font = style.font ? *style.font : Font::Default();
  // The layout works in glyph-size pixels: with size 30 drawn from 32 the scale is 0.9375, and a
  // 300 pixel box wraps at 320.
  layout_.Build(font.AtSize(raster_), utf8, style.wrap && width > 0 ? width / scale : 0);
  return scale;
}

void TextBlock::Draw(RenderContext& ctx, std::string_view utf8, Rect box, const TextStyle& style, int maxVisible) {
  if (utf8.empty() || maxVisible == 0 || !(style.size > 0)) return;
  float scale = Prepare(utf8, box.w, style);
  GlyphCache& cache = *layout_.glyphs();
  float lineHeight = static_cast<float>(cache.lineHeight()) * style.lineSpacing * scale;
  float y0 = box.y + (box.h - static_cast<float>(layout_.lines().size()) * lineHeight) * AlignFactor(style.valign);
  float alignX = AlignFactor(style.align);
  bool snap = std::fabs(scale - 1) < 1e-4f;
  const auto& lines = layout_.lines();
  for (const PlacedGlyph& p : layout_.placed()) {
    // Glyphs are stored in text order, so the rest is hidden too. Lines are aligned by their full
    // width, and a partial reveal does not shift them.
    if (maxVisible >= 0 && p.utf16End > maxVisible) break;
    Texture* t = cache.Picture(*p.glyph);
    if (!t) continue;
    float x = box.x + (box.w - lines[p.line].width * scale) * alignX + (p.x + static_cast<float>(p.glyph->offsetX)) * scale;
    float y = y0 + static_cast<float>(p.line) * lineHeight;
    // At scale 1 whole pixel positions keep the glyphs unblurred; scaled text keeps its fractions
    // so that it moves smoothly.
    if (snap) x = std::round(x), y = std::round(y);
    ctx.DrawTexture(*t, nullptr, {x, y, t->width() * scale, t->height() * scale}, style.color);
  }
}

Vec2 TextBlock::Measure(std::string_view utf8, float maxWidth, const TextStyle& style) {
  if (utf8.empty() || !(style.size > 0)) return {0, 0};
  float scale = Prepare(utf8, maxWidth, style);
  return {layout_.width() * scale, layout_.height(style.lineSpacing) * scale};
}

}  // namespace eng
