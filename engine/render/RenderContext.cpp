#include "engine/render/RenderContext.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Blend.hpp"
#include "engine/render/RasterLevel.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture.hpp"
#include "engine/render/TintedCopy.hpp"

namespace eng {

namespace {

constexpr int kCircleSide = 64;
// A picture covering more than this many screens is cut to its visible part before drawing.
constexpr float kVisiblePartArea = 1.5f;
// A vector picture whose whole raster would cover more screens than this is rasterised only
// where it shows.
constexpr float kAreaRasterScreens = 2.0f;
constexpr float kRadToDeg = 57.2957795f;
// A vector picture shown this large (in screens) is rasterised at its shown size where it
// shows; smaller ones come from a level's raster through a shown copy.
constexpr float kShownRasterScreens = 0.5f;
constexpr float kWholeShownScreens = 1.5f;
// Sides scaled alike within this share count as one scale.
constexpr float kSameShape = 1e-3f;
// A shown size this close above a whole pixel counts as that pixel (a zooming camera's noise).
constexpr float kSizeSlack = 0.01f;
// While covering: held draws at least this share of the output are cut by later opaque copies,
// by covers at least this share (smaller ones would cut a picture into too many pieces).
constexpr int kCutDrawShare = 256, kCoverShare = 256;
// The same for the opaque insides of stretched draws (see HoldOpaqueInside).
constexpr int kInsideDrawShare = 16, kInsideShare = 64;
constexpr int kMaxPieces = 64;
// The narrowest tile of a nine-slice's middle (see DrawAcrossInTiles): a middle a few pixels
// wide would otherwise take a draw for every few pixels.
constexpr float kMinTile = 64;

long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

// `piece` without `cover`: up to four rects appended to `out`.
void Subtract(const SDL_Rect& piece, const SDL_Rect& cover, std::vector<SDL_Rect>& out) {
  SDL_Rect both;
  if (!SDL_IntersectRect(&piece, &cover, &both)) {
    out.push_back(piece);
    return;
  }
  int right = piece.x + piece.w, bottom = piece.y + piece.h;
  if (both.y > piece.y) out.push_back({piece.x, piece.y, piece.w, both.y - piece.y});
  if (both.y + both.h < bottom) out.push_back({piece.x, both.y + both.h, piece.w, bottom - both.y - both.h});
  if (both.x > piece.x) out.push_back({piece.x, both.y, both.x - piece.x, both.h});
  if (both.x + both.w < right) out.push_back({both.x + both.w, both.y, right - both.x - both.w, both.h});
}

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }

SDL_Rect Round(const SDL_FRect& r) {
  int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
  int x1 = static_cast<int>(std::lround(r.x + r.w)), y1 = static_cast<int>(std::lround(r.y + r.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

SurfacePtr MakeDisc() {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kCircleSide, kCircleSide, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) return s;
  auto* px = static_cast<Uint32*>(s->pixels);
  int pitch = s->pitch / 4;
  float c = kCircleSide * 0.5f;
  for (int y = 0; y < kCircleSide; ++y) {
    for (int x = 0; x < kCircleSide; ++x) {
      float dx = x + 0.5f - c, dy = y + 0.5f - c;
      float cover = Clamp01(c - std::sqrt(dx * dx + dy * dy) + 0.5f);
      px[y * pitch + x] = (static_cast<Uint32>(std::lround(cover * 255)) << 24) | 0x00FFFFFFu;
    }
  }
  return s;
}

// An area holds no clear edges: `src` cut to the texture, and `dst` alike.
bool CutToTexture(const Texture& t, SDL_FRect& src, Rect& dst) {
  float x0 = std::max(src.x, 0.0f), y0 = std::max(src.y, 0.0f);
  float x1 = std::min(src.x + src.w, static_cast<float>(t.width())), y1 = std::min(src.y + src.h, static_cast<float>(t.height()));
  if (x1 <= x0 || y1 <= y0 || src.w <= 0 || src.h <= 0) return false;
  if (x0 == src.x && y0 == src.y && x1 == src.x + src.w && y1 == src.y + src.h) return true;
  float kx = dst.w / src.w, ky = dst.h / src.h;
  dst = {dst.x + (x0 - src.x) * kx, dst.y + (y0 - src.y) * ky, (x1 - x0) * kx, (y1 - y0) * ky};
  src = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

}  // namespace

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

void RenderContext::Begin(SDL_Renderer* renderer, const View& view, float pixelDensity, bool software, long frame) {
  if (!held_.empty()) DrawHeld();
  holding_ = false;
  renderer_ = renderer;
  software_ = software;
  frame_ = frame;
  shownCopies_ = true;
  tinted_ = nullptr;
  view_ = view;
  density_ = pixelDensity;
  clips_.clear();
  if (renderer_) SDL_RenderSetClipRect(renderer_, nullptr);
}

void RenderContext::SetShownCopies(bool on) {
  if (!on && !held_.empty()) DrawHeld();
  shownCopies_ = on;
}

void RenderContext::BeginCovered(SDL_Color background) {
  holding_ = software_ && renderer_;
  background_ = background;
  SDL_Rect all{0, 0, static_cast<int>(view_.output.x), static_cast<int>(view_.output.y)};
  if (holding_) {
    held_.push_back({nullptr, all, all, true});
  } else if (renderer_) {
    Show({nullptr, all, all, true});
  }
}

void RenderContext::EndCovered() {
  if (!held_.empty()) DrawHeld();
  holding_ = false;
}

void RenderContext::BeforeRaster(const Sprite& s, int level) {
  if (!held_.empty() && !s.HoldsRaster(level)) DrawHeld();
}

void RenderContext::Blit(SDL_Texture* copy, SDL_Rect src, SDL_Rect dst, bool opaque, const AlphaMap* alpha) {
  if (opaque || !alpha) return BlitPiece(copy, src, dst, opaque, nullptr);
  pieces_.clear();
  alpha->Split(src, pieces_);
  for (const AlphaMap::Piece& p : pieces_)
    BlitPiece(copy, p.rect, {dst.x + p.rect.x - src.x, dst.y + p.rect.y - src.y, p.rect.w, p.rect.h}, p.opaque,
              p.opaque ? nullptr : alpha);
}

void RenderContext::BlitPiece(SDL_Texture* copy, SDL_Rect src, SDL_Rect dst, bool opaque, const AlphaMap* alpha) {
  if (!holding_ || !clips_.empty()) {  // (a clip is not held back with the draw)
    Count(dst, false, !opaque);
    Copy(copy, src, dst, opaque, alpha);
    return;
  }
  // 1:1, so cutting the destination to the screen cuts the source alike.
  SDL_Rect all{0, 0, static_cast<int>(view_.output.x), static_cast<int>(view_.output.y)}, seen;
  if (!SDL_IntersectRect(&dst, &all, &seen)) return;
  src = {src.x + seen.x - dst.x, src.y + seen.y - dst.y, seen.w, seen.h};
  held_.push_back({copy, src, seen, opaque, -1, alpha});
}

void RenderContext::AddCover(const SDL_Rect& r) {
  // Tiles come row by row: runs of one row grow into one rect, and a finished run joins the
  // run of the row next to it when both span the same columns.
  if (!covers_.empty()) {
    SDL_Rect& last = covers_.back();
    if (last.y == r.y && last.h == r.h && (last.x == r.x + r.w || r.x == last.x + last.w)) {
      int x0 = std::min(last.x, r.x);
      last = {x0, r.y, last.w + r.w, r.h};
      for (size_t i = covers_.size() - 1; i-- > 0;) {
        SDL_Rect& c = covers_[i];
        if (c.x == last.x && c.w == last.w && (c.y == last.y + last.h || last.y == c.y + c.h)) {
          c = {c.x, std::min(c.y, last.y), c.w, c.h + last.h};
          covers_.pop_back();
          break;
        }
      }
      return;
    }
  }
  covers_.push_back(r);
}

void RenderContext::DrawHeld() {
  // From the last held draw back to the first: each loses what the later opaque ones cover.
  long long outputArea = static_cast<long long>(view_.output.x) * static_cast<long long>(view_.output.y);
  covers_.clear();
  shown_.clear();
  std::vector<SDL_Rect>& pieces = cutPieces_;
  std::vector<SDL_Rect>& next = cutNext_;
  for (size_t i = held_.size(); i-- > 0;) {
    const Held& h = held_[i];
    pieces.assign(1, h.dst);
    if (Area(h.dst) * kCutDrawShare >= outputArea) {
      for (const SDL_Rect& c : covers_) {
        if (Area(c) * kCoverShare < outputArea) continue;
        next.clear();
        for (const SDL_Rect& p : pieces) Subtract(p, c, next);
        pieces.swap(next);
        if (pieces.size() > kMaxPieces) {
          pieces.assign(1, h.dst);
          break;
        }
      }
    }
    for (const SDL_Rect& p : pieces)
      shown_.push_back(
          {h.texture, {h.src.x + p.x - h.dst.x, h.src.y + p.y - h.dst.y, p.w, p.h}, p, h.opaque, h.stretched, h.alpha});
    if (h.opaque) AddCover(h.dst);
  }
  held_.clear();
  for (size_t i = shown_.size(); i-- > 0;) Show(shown_[i]);
  stretched_.clear();
}

void RenderContext::Show(const Held& h) {
  if (h.stretched >= 0) {
    Count(h.dst, true, !h.opaque);
    DrawStretched(h.texture, stretched_[static_cast<size_t>(h.stretched)], h.dst);
    return;
  }
  Count(h.dst, false, h.texture && !h.opaque);
  if (h.texture) {
    Copy(h.texture, h.src, h.dst, h.opaque, h.alpha);
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, background_.r, background_.g, background_.b, 255);
  bool whole =
      h.dst.x == 0 && h.dst.y == 0 && h.dst.w == static_cast<int>(view_.output.x) && h.dst.h == static_cast<int>(view_.output.y);
  if (whole) {
    SDL_RenderClear(renderer_);
    return;
  }
  SDL_RenderFillRect(renderer_, &h.dst);
}

void RenderContext::Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, bool opaque, const AlphaMap* alpha) {
  if (CopyIntoTarget(texture, src, dst, opaque, alpha)) return;
  // One picture may come as opaque pieces and pieces to blend.
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopy(renderer_, texture, &src, &dst);
}

bool RenderContext::CopyIntoTarget(SDL_Texture* texture, SDL_Rect src, SDL_Rect dst, bool opaque, const AlphaMap* alpha) {
  if (!target_) return false;
  // Only what SDL would draw unmodulated from ARGB8888 pixels it lets us read.
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  Uint8 r = 0, g = 0, b = 0, a = 0;
  if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
      access != SDL_TEXTUREACCESS_STREAMING || SDL_GetTextureColorMod(texture, &r, &g, &b) != 0 ||
      SDL_GetTextureAlphaMod(texture, &a) != 0 || (r & g & b & a) != 255)
    return false;
  SDL_Rect seen{0, 0, target_->w, target_->h}, cut;
  if (!clips_.empty()) SDL_IntersectRect(&seen, &clips_.back(), &seen);
  if (!SDL_IntersectRect(&dst, &seen, &cut)) return true;
  src = {src.x + cut.x - dst.x, src.y + cut.y - dst.y, cut.w, cut.h};
  if (src.x < 0 || src.y < 0 || src.x + src.w > w || src.y + src.h > h) return false;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
  SDL_RenderFlush(renderer_);  // what SDL holds back lands first
  for (int y = 0; y < cut.h; ++y) {
    auto* from =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + static_cast<size_t>(src.y + y) * pitch) + src.x;
    auto* to =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(target_->pixels) + static_cast<size_t>(cut.y + y) * target_->pitch) + cut.x;
    if (opaque) {
      std::memcpy(to, from, static_cast<size_t>(cut.w) * 4);
    } else if (!alpha) {
      blend::Over(to, from, cut.w);
    } else {
      alpha->ForRuns(src.y + y, src.x, src.x + cut.w, [&](int x, int n, AlphaMap::Kind kind) {
        int i = x - src.x;
        if (kind == AlphaMap::kOpaque) std::memcpy(to + i, from + i, static_cast<size_t>(n) * 4);
        else if (kind == AlphaMap::kPartial) blend::Over(to + i, from + i, n);
        if (kind != AlphaMap::kPartial) counts_.blended -= n;  // counted as blended when held
        if (kind == AlphaMap::kOpaque) counts_.opaque += n;
      });
    }
  }
  SDL_UnlockTexture(texture);
  return true;
}

bool RenderContext::StretchIntoTarget(Texture& t, SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst,
                                      SDL_Color tint) {
  if (!target_ || !t.smooth() || !Stretch::Fits(src, dst)) return false;
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
      access != SDL_TEXTUREACCESS_STREAMING || src.x < 0 || src.y < 0 || src.x + src.w > w || src.y + src.h > h)
    return false;
  SDL_Rect frame{0, 0, target_->w, target_->h}, seen = frame, part;
  if (!clips_.empty()) {
    // SDL samples a draw inside the frame that its clip cuts from a rounded part of the
    // picture (one reaching past the frame, from the whole); only those stay SDL's.
    SDL_Rect inFrame;
    bool inside = SDL_IntersectRect(&dst, &frame, &inFrame) && SDL_RectEquals(&inFrame, &dst);
    SDL_Rect kept;
    if (inside && !(SDL_IntersectRect(&dst, &clips_.back(), &kept) && SDL_RectEquals(&kept, &dst))) return false;
    SDL_IntersectRect(&frame, &clips_.back(), &seen);
  }
  if (!SDL_IntersectRect(&dst, &seen, &part)) return true;
  bool white = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  bool opaque = tint.a == 255 && (t.opaque() || t.RegionOpaque(src));
  Stretch::Mode mode = !white ? Stretch::Mode::kTinted : (t.opaque() ? Stretch::Mode::kCopy : Stretch::Mode::kOver);
  uint32_t argb =
      static_cast<uint32_t>(tint.a) << 24 | static_cast<uint32_t>(tint.r) << 16 | static_cast<uint32_t>(tint.g) << 8 | tint.b;
  bool hold = holding_ && clips_.empty();
  if (!hold && !held_.empty()) DrawHeld();
  stretched_.push_back({src, dst, mode, argb, t.alpha()});
  Held draw{texture, src, part, opaque, static_cast<int>(stretched_.size() - 1)};
  if (hold) {
    held_.push_back(draw);
    if (!opaque && tint.a == 255 && t.alpha()) HoldOpaqueInside(texture, t.alpha(), stretched_.back(), part);
    return true;
  }
  Show(draw);
  stretched_.clear();
  return true;
}

void RenderContext::HoldOpaqueInside(SDL_Texture* texture, const AlphaMap* alpha, Stretched whole, const SDL_Rect& part) {
  // The large opaque parts again, after the whole: they hide what was drawn before (the whole
  // blended draw too, which then leaves them out), as the pieces of a copy do.
  long long outputArea = static_cast<long long>(view_.output.x) * static_cast<long long>(view_.output.y);
  if (Area(part) * kInsideDrawShare < outputArea) return;
  pieces_.clear();
  alpha->Split(whole.src, pieces_);
  Stretched inside = whole;
  inside.mode = whole.mode == Stretch::Mode::kOver ? Stretch::Mode::kCopy : whole.mode;
  int index = -1;
  for (const AlphaMap::Piece& p : pieces_) {
    if (!p.opaque) continue;
    SDL_Rect r = Stretch::Within(whole.src, whole.dst, part, p.rect);
    if (Area(r) * kInsideShare < outputArea) continue;
    if (index < 0) {
      stretched_.push_back(inside);
      index = static_cast<int>(stretched_.size() - 1);
    }
    held_.push_back({texture, whole.src, r, true, index});
  }
}

void RenderContext::DrawStretched(SDL_Texture* texture, const Stretched& s, const SDL_Rect& part) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
  SDL_RenderFlush(renderer_);  // what SDL holds back lands first
  stretch_.Draw({pixels, pitch, s.src, s.alpha}, s.dst, part, static_cast<uint32_t*>(target_->pixels), target_->pitch, s.mode,
                s.tint);
  SDL_UnlockTexture(texture);
}

void RenderContext::Count(const SDL_FRect& dst, bool scaled, bool blended) {
  ++counts_.draws;
  float x0 = 0, y0 = 0, x1 = view_.output.x, y1 = view_.output.y;
  if (!clips_.empty()) {
    const SDL_Rect& c = clips_.back();
    x0 = static_cast<float>(c.x), y0 = static_cast<float>(c.y);
    x1 = static_cast<float>(c.x + c.w), y1 = static_cast<float>(c.y + c.h);
  }
  float w = std::min(dst.x + dst.w, x1) - std::max(dst.x, x0), h = std::min(dst.y + dst.h, y1) - std::max(dst.y, y0);
  if (w <= 0 || h <= 0) return;
  auto px = static_cast<long long>(std::lround(w * h));
  if (scaled) counts_.scaled += px;
  (blended ? counts_.blended : counts_.opaque) += px;
}

void RenderContext::Count(const SDL_Rect& dst, bool scaled, bool blended) {
  Count(SDL_FRect{static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w), static_cast<float>(dst.h)},
        scaled, blended);
}

Texture& RenderContext::Circle() {
  // Keeps its pixels (no source), so it survives a change of renderer.
  static Texture* disc = new Texture(MakeDisc(), nullptr, true);
  return *disc;
}

void RenderContext::FillRect(Rect r, Color c) {
  if (!renderer_ || r.w <= 0 || r.h <= 0) return;
  if (!held_.empty()) DrawHeld();
  SDL_Color k = ToSdl(c);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
  SDL_FRect f{r.x, r.y, r.w, r.h};
  Count(f, false, true);
  SDL_RenderFillRectF(renderer_, &f);
}

void RenderContext::FillRoundedRect(Rect r, float radius, Color c) {
  // Whole pixels, so the five pieces meet without seams or double-blended lines.
  float x0 = std::round(r.x), y0 = std::round(r.y);
  r = {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
  radius = std::floor(std::min({radius, r.w * 0.5f, r.h * 0.5f}));
  if (radius < 0.5f) return FillRect(r, c);
  // Corners are quarters of the disc; the rest are three rectangles that do not overlap, so
  // translucent colours blend once.
  Texture& disc = Circle();
  float h = kCircleSide * 0.5f;
  SDL_FRect q[4] = {{0, 0, h, h}, {h, 0, h, h}, {0, h, h, h}, {h, h, h, h}};
  Rect d[4] = {{r.x, r.y, radius, radius},
               {r.x + r.w - radius, r.y, radius, radius},
               {r.x, r.y + r.h - radius, radius, radius},
               {r.x + r.w - radius, r.y + r.h - radius, radius, radius}};
  for (int i = 0; i < 4; ++i) DrawTexture(disc, &q[i], d[i], c);
  FillRect({r.x + radius, r.y, r.w - 2 * radius, r.h}, c);
  FillRect({r.x, r.y + radius, radius, r.h - 2 * radius}, c);
  FillRect({r.x + r.w - radius, r.y + radius, radius, r.h - 2 * radius}, c);
}

void RenderContext::FillCircle(Vec2 centre, float radius, Color c) {
  if (radius <= 0) return;
  DrawTexture(Circle(), nullptr, {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius}, c);
}

void RenderContext::DrawLine(Vec2 a, Vec2 b, Color c, float width) {
  if (!renderer_) return;
  if (!held_.empty()) DrawHeld();
  SDL_Color k = ToSdl(c);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (width <= 1.0f) {
    SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, k.a);
    Count(SDL_FRect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x) + 1, std::fabs(b.y - a.y) + 1}, false, true);
    SDL_RenderDrawLineF(renderer_, a.x, a.y, b.x, b.y);
    return;
  }
  Vec2 n = Vec2{a.y - b.y, b.x - a.x}.Normalized() * (width * 0.5f);
  SDL_Vertex v[4] = {{{a.x + n.x, a.y + n.y}, k, {0, 0}},
                     {{a.x - n.x, a.y - n.y}, k, {0, 0}},
                     {{b.x + n.x, b.y + n.y}, k, {0, 0}},
                     {{b.x - n.x, b.y - n.y}, k, {0, 0}}};
  static const int idx[6] = {0, 1, 2, 2, 1, 3};
  Count(SDL_FRect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x) + width, std::fabs(b.y - a.y) + width}, false,
        true);
  SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

void RenderContext::DrawTexture(Texture& t, const SDL_FRect* src, Rect dst, Color tint, float rotation, const Vec2* centre,
                                bool flipX, bool flipY) {
  if (!renderer_ || dst.w <= 0 || dst.h <= 0) return;
  SDL_Color k = ToSdl(tint);
  if (k.a == 0 || (t.width() <= 0 && !t.Get())) return;
  SDL_Rect s{0, 0, t.width(), t.height()};
  if (src) s = Round(*src);
  if (rotation == 0 && !flipX && !flipY && dst.w * dst.h > kVisiblePartArea * view_.output.x * view_.output.y &&
      !VisiblePart(s, dst))
    return;
  if (rotation == 0 && shownCopies_ && software_) {
    // On whole pixels, from a copy made at that size: no scaling, tinting or mirroring per draw.
    SDL_Rect d = Round({dst.x, dst.y, dst.w, dst.h});
    // A picture moving by fractions of a pixel covers one whole pixel more or less from frame
    // to frame. Its copy is made at the larger size and drawn without the extra column or row,
    // so the same copy serves every frame.
    int cw = std::max(d.w, static_cast<int>(std::ceil(dst.w - kSizeSlack)));
    int ch = std::max(d.h, static_cast<int>(std::ceil(dst.h - kSizeSlack)));
    bool opaque = false;
    const AlphaMap* alpha = nullptr;
    SDL_Rect part{0, 0, d.w, d.h};
    bool white = k.r == 255 && k.g == 255 && k.b == 255 && k.a == 255;
    if (white && !flipX && !flipY && s.w == cw && s.h == ch && d.w == cw && d.h == ch) {
      // Already at its shown size: the texture is its own copy (a direct draw may have tinted it).
      if (SDL_Texture* tex = t.Get()) {
        t.NoteDirectDraw(frame_);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        Blit(tex, s, d, t.opaque(), t.alpha());
        return;
      }
    }
    if (tinted_ && !white) {
      // The untinted copy at this size, tinted for this drawer; until it exists, drawn directly.
      SDL_Texture* base = t.Shown({s, cw, ch, {255, 255, 255, 255}, flipX, flipY, t.smooth()}, frame_, opaque, alpha);
      SDL_Texture* copy = base ? tinted_->Get(renderer_, base, opaque, {&t, s, cw, ch, flipX, flipY}, k) : nullptr;
      if (copy) {
        Blit(copy, part, d, opaque && k.a == 255);
        return;
      }
    } else if (SDL_Texture* copy = t.Shown({s, cw, ch, k, flipX, flipY, t.smooth()}, frame_, opaque, alpha)) {
      Blit(copy, part, d, opaque, alpha);
      return;
    }
  }
  SDL_Texture* tex = t.Get();
  if (!tex) return;
  t.NoteDirectDraw(frame_);
  SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
  if (software_ && rotation == 0) {
    // SDL's software renderer cuts a fractional rect's corner and size down separately, which
    // opens one-pixel seams between pictures placed edge to edge; whole edges, as the copies.
    SDL_Rect whole = Round(d);
    if (!flipX && !flipY && (whole.w != s.w || whole.h != s.h) && StretchIntoTarget(t, tex, s, whole, k)) return;
    d = {static_cast<float>(whole.x), static_cast<float>(whole.y), static_cast<float>(whole.w), static_cast<float>(whole.h)};
  }
  if (!held_.empty()) DrawHeld();
  SDL_SetTextureColorMod(tex, k.r, k.g, k.b);
  SDL_SetTextureAlphaMod(tex, k.a);
  SDL_SetTextureBlendMode(tex, t.opaque() && k.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  bool blended = !(t.opaque() && k.a == 255);
  if (rotation == 0 && flip == 0) {
    Count(d, std::lround(d.w) != s.w || std::lround(d.h) != s.h, blended);
    SDL_RenderCopyF(renderer_, tex, &s, &d);
    return;
  }
  SDL_FPoint c{0, 0};
  if (centre) c = {centre->x, centre->y};
  // SDL turns clockwise on screen; ours is counter-clockwise like the world.
  Count(d, true, blended);
  SDL_RenderCopyExF(renderer_, tex, &s, &d, -rotation, centre ? &c : nullptr, static_cast<SDL_RendererFlip>(flip));
}

bool RenderContext::VisiblePart(SDL_Rect& s, Rect& dst) const {
  Rect seen{0, 0, view_.output.x, view_.output.y};
  if (!clips_.empty()) {
    const SDL_Rect& c = clips_.back();
    seen = {static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w), static_cast<float>(c.h)};
  }
  float x0 = std::max(dst.x, seen.x), y0 = std::max(dst.y, seen.y);
  float x1 = std::min(dst.x + dst.w, seen.x + seen.w), y1 = std::min(dst.y + dst.h, seen.y + seen.h);
  if (x1 <= x0 || y1 <= y0) return false;
  // Whole texels around the visible part, and where they land.
  float kx = s.w / dst.w, ky = s.h / dst.h;
  int sx0 = static_cast<int>(std::floor(s.x + (x0 - dst.x) * kx)), sx1 = static_cast<int>(std::ceil(s.x + (x1 - dst.x) * kx));
  int sy0 = static_cast<int>(std::floor(s.y + (y0 - dst.y) * ky)), sy1 = static_cast<int>(std::ceil(s.y + (y1 - dst.y) * ky));
  sx0 = std::max(sx0, s.x), sy0 = std::max(sy0, s.y);
  sx1 = std::min(sx1, s.x + s.w), sy1 = std::min(sy1, s.y + s.h);
  if (sx1 <= sx0 || sy1 <= sy0) return false;
  dst = {dst.x + (sx0 - s.x) / kx, dst.y + (sy0 - s.y) / ky, (sx1 - sx0) / kx, (sy1 - sy0) / ky};
  s = {sx0, sy0, sx1 - sx0, sy1 - sy0};
  return true;
}

void RenderContext::DrawSprite(Sprite& s, Rect dst, Color tint, const SpriteDrawOptions& o) {
  Rect region = s.region();
  if (dst.w <= 0 || dst.h <= 0 || region.w <= 0 || region.h <= 0) return;
  const SpriteBorder& b = o.border.any() ? o.border : s.border();
  bool sliced = o.sliced && b.any();
  float scale = std::max(dst.w / region.w, dst.h / region.h);
  // Sliced, only the corners are shown at their raster's size; the rest is stretched anyway.
  // (At the stretched size a panel's raster would cover several screens.)
  if (sliced) scale = o.borderScale > 0 ? o.borderScale : scale;
  SDL_FRect src;
  BeforeRaster(s, RasterLevelFor(scale));
  Texture& tex = s.TextureAt(RasterLevelFor(scale), src);
  if (!sliced) {
    DrawTexture(tex, &src, dst, tint, o.rotation, nullptr, o.flipX, o.flipY);
    return;
  }
  float k = src.w / region.w;  // texture pixels per source unit
  float dl = b.left * o.borderScale, dr = b.right * o.borderScale;
  float dt = b.top * o.borderScale, db = b.bottom * o.borderScale;
  if (dl + dr > dst.w) {
    float f = dst.w / (dl + dr);
    dl *= f, dr *= f;
  }
  if (dt + db > dst.h) {
    float f = dst.h / (dt + db);
    dt *= f, db *= f;
  }
  float sx[4] = {src.x, src.x + b.left * k, src.x + src.w - b.right * k, src.x + src.w};
  float sy[4] = {src.y, src.y + b.top * k, src.y + src.h - b.bottom * k, src.y + src.h};
  // Whole pixels, so the nine pieces meet without seams.
  float dx[4] = {std::round(dst.x), std::round(dst.x + dl), std::round(dst.x + dst.w - dr), std::round(dst.x + dst.w)};
  float dy[4] = {std::round(dst.y), std::round(dst.y + dt), std::round(dst.y + dst.h - db), std::round(dst.y + dst.h)};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      SDL_FRect part{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      Rect to{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      if (part.w <= 0 || part.h <= 0) continue;
      if (col != 1 || !DrawAcrossInTiles(tex, part, to, tint)) DrawTexture(tex, &part, to, tint);
    }
  }
}

bool RenderContext::DrawAcrossInTiles(Texture& t, const SDL_FRect& part, Rect to, Color tint) {
  // A middle whose columns are all alike looks the same stretched to any width or laid in
  // tiles of one width: tiles at its own shape are drawn 1:1 from one copy however the width
  // changes (a growing bar), the last one cut.
  if (!software_ || !shownCopies_ || to.w <= 0 || to.h <= 0) return false;
  SDL_Rect texels = Round(part);
  if (texels.w <= 0 || texels.h <= 0) return false;
  float tile = std::max(kMinTile, std::round(static_cast<float>(texels.w) * to.h / static_cast<float>(texels.h)));
  if (tile == to.w) return false;
  // Read once: the tiles come from a copy, so the picture itself may be let go meanwhile.
  if (!t.RegionSameAcross(texels) && (t.resident() || !t.Get() || !t.RegionSameAcross(texels))) return false;
  PushClip(to);
  for (float x = to.x; x < to.x + to.w; x += tile) DrawTexture(t, &part, {x, to.y, tile, to.h}, tint);
  PopClip();
  return true;
}

void RenderContext::PushClip(Rect r) {
  if (!held_.empty()) DrawHeld();
  int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
  int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
  if (!clips_.empty()) {
    const SDL_Rect& o = clips_.back();
    x0 = std::max(x0, o.x), y0 = std::max(y0, o.y);
    x1 = std::min(x1, o.x + o.w), y1 = std::min(y1, o.y + o.h);
  }
  clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
  ApplyClip();
}

void RenderContext::PopClip() {
  if (!held_.empty()) DrawHeld();
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

void RenderContext::ApplyClip() {
  if (renderer_) SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

void RenderContext::DrawSpriteWorld(Sprite& s, const Affine2& m, Vec2 size, Color tint, bool flipX, bool flipY, int& level) {
  Rect region = s.region();
  if (region.w <= 0 || region.h <= 0) return;
  float k = view_.pixelsPerUnit();
  float sx = std::sqrt(m.a * m.a + m.b * m.b);
  if (sx <= 0) return;
  float sy = (m.a * m.d - m.b * m.c) / sx;  // negative when the transform mirrors
  float w = sx * std::fabs(size.x) * k, h = std::fabs(sy) * std::fabs(size.y) * k;
  if (w <= 0 || h <= 0) return;
  Vec2 p = view_.WorldToScreen({m.tx, m.ty});
  float reach = w + h;  // no corner lies farther from the pivot
  if (p.x + reach < 0 || p.y + reach < 0 || p.x - reach > view_.output.x || p.y - reach > view_.output.y) return;

  bool fx = flipX != (size.x < 0);
  bool fy = flipY != ((sy < 0) != (size.y < 0));
  Vec2 pivot = s.pivot();
  Vec2 c{(fx ? 1 - pivot.x : pivot.x) * w, (fy ? pivot.y : 1 - pivot.y) * h};
  float rotation = std::atan2(m.b, m.a) * kRadToDeg;

  level = level == INT_MIN ? RasterLevelFor(w / region.w) : RasterLevelKeep(level, w / region.w);
  Rect dst{p.x - c.x, p.y - c.y, w, h};
  if (rotation == 0 && !fx && !fy && (DrawAtShownScale(s, dst, tint) || DrawByArea(s, level, dst, tint))) return;
  SDL_FRect src;
  BeforeRaster(s, level);
  Texture& tex = s.TextureAt(level, src);
  DrawTexture(tex, &src, dst, tint, rotation, &c, fx, fy);
}

bool RenderContext::DrawAtShownScale(Sprite& s, Rect dst, Color tint) {
  if (!renderer_ || !software_ || !shownCopies_ || !s.image().vector()) return false;
  if (dst.w * dst.h < kShownRasterScreens * view_.output.x * view_.output.y) return false;
  Rect region = s.region();
  float k = dst.w / region.w;  // raster pixels per source unit: one per output pixel
  if (std::fabs(dst.h / region.h - k) > kSameShape * k) return false;
  // The raster's pixels fall on whole output pixels: where its corner lands.
  int ox = static_cast<int>(std::lround(dst.x - region.x * k)), oy = static_cast<int>(std::lround(dst.y - region.y * k));
  SDL_Point size = s.image().RasterSize(k);
  SDL_Rect d = Round({dst.x, dst.y, dst.w, dst.h});
  SDL_Rect picture{ox, oy, size.x, size.y};
  SDL_Rect seen =
      clips_.empty() ? SDL_Rect{0, 0, static_cast<int>(view_.output.x), static_cast<int>(view_.output.y)} : clips_.back();
  SDL_Rect shown;
  if (!SDL_IntersectRect(&d, &seen, &shown) || !SDL_IntersectRect(&shown, &picture, &shown)) return true;
  SDL_Rect part{shown.x - ox, shown.y - oy, shown.w, shown.h};
  // A picture not much larger than the screen is held whole: scrolling then needs no new raster.
  bool whole = static_cast<float>(size.x) * size.y <= kWholeShownScreens * view_.output.x * view_.output.y;
  SDL_Rect needed = whole ? SDL_Rect{0, 0, size.x, size.y} : part;
  // A new area lets go of the old one, which held draws may still show.
  if (!held_.empty() && !s.HoldsShownArea(k, needed, frame_)) DrawHeld();
  SDL_FRect src;
  Texture* t = s.ShownAreaAt(k, needed, part, frame_, src);
  if (!t) return false;
  Rect to{static_cast<float>(shown.x), static_cast<float>(shown.y), static_cast<float>(shown.w), static_cast<float>(shown.h)};
  if (!CutToTexture(*t, src, to)) return true;
  // Drawn scaled only while a zoom goes on: a copy at that size would soon be of no use.
  bool copies = shownCopies_;
  shownCopies_ = copies && src.w == to.w && src.h == to.h;
  DrawTexture(*t, &src, to, tint);
  shownCopies_ = copies;
  return true;
}

bool RenderContext::DrawByArea(Sprite& s, int level, Rect dst, Color tint) {
  if (!renderer_ || !s.image().vector()) return false;
  SDL_Point whole = s.RasterSize(level);
  if (static_cast<float>(whole.x) * whole.y <= kAreaRasterScreens * view_.output.x * view_.output.y) return false;
  SDL_Rect part = Round(s.RegionAt(level));
  if (!VisiblePart(part, dst)) return true;
  SDL_FRect src;
  Texture* t = s.AreaAt(level, part, frame_, src);
  if (!t) return false;
  if (CutToTexture(*t, src, dst)) DrawTexture(*t, &src, dst, tint);
  return true;
}

void RenderContext::DrawLineWorld(Vec2 a, Vec2 b, Color c, float width) {
  DrawLine(view_.WorldToScreen(a), view_.WorldToScreen(b), c, width);
}

}  // namespace eng
