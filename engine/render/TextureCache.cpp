#include "engine/render/TextureCache.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "engine/core/Engine.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/AlphaMap.hpp"
#include "engine/render/RasterCache.hpp"
#include "engine/render/RasterLevel.hpp"

namespace eng {

TextureCache& TextureCache::Get() { return Engine::Current().Get<TextureCache>(); }

std::shared_ptr<Texture> TextureCache::Acquire(const std::shared_ptr<const ImageSource>& source, int level) {
  if (!source->vector()) level = 0;
  Key key{source->file, level};
  if (auto it = entries_.find(key); it != entries_.end()) return it->second;

  // Other levels of this file that only the cache holds are superseded; those a sprite still
  // holds (its second slot) let their pixels go soon once not drawn.
  for (auto it = entries_.lower_bound({source->file, INT_MIN}); it != entries_.end() && it->first.first == source->file;) {
    if (it->second.use_count() == 1) {
      it = entries_.erase(it);
    } else {
      it->second->MarkSuperseded();
      ++it;
    }
  }

  std::string error;
  float scale = RasterScale(level);
  SurfacePtr pixels = source->Rasterise(scale, error);
  ++rasterCount_;
  std::shared_ptr<Texture> tex;
  if (pixels) {
    std::shared_ptr<const ImageSource> src = source;
    bool smooth = source->kind != ImageSource::Kind::Checker;
    tex = std::make_shared<Texture>(
        std::move(pixels),
        [src, scale]() {
          std::string why;
          SurfacePtr again = src->Rasterise(scale, why);
          if (!again) LogError("cannot reload picture " + src->file + ": " + why);
          return again;
        },
        smooth);
  } else {
    LogError("picture " + source->file + ": " + error);
    tex = std::make_shared<Texture>(ImageSource::Checker().Rasterise(1, error), nullptr, false);
  }
  entries_.emplace(std::move(key), tex);
  return tex;
}

namespace {

constexpr int kAreaMarginDivisor = 8;  // an area reaches 1/8 of the shown part beyond it
constexpr int kStillMargin = 2;  // pixels around a shown area that has not scrolled: rounding's reach
constexpr int kShownAreaKey = INT_MAX;  // beside the levels: the area at the shown scale
constexpr float kSameScale = 1e-5f;
bool Near(float a, float scale) { return std::fabs(a - scale) <= kSameScale * scale; }
constexpr long kSettleFrames = 12;  // a fifth of a second without a change: a stepped zoom is one
constexpr float kSamePixels = 0.5f;  // see SameInPixels
constexpr float kZoomDrift = 0.15f;  // the most a zoom draws an area scaled, as a share of its scale
constexpr long long kKeepShare = 8;  // an area is cut to its content when that saves an eighth or more
// A zoom's next area is started once the one drawn is this far off the shown scale: made in a
// few frames, it is in place well before the drift reaches kZoomDrift.
constexpr float kPrepareDrift = 0.10f;
// A scale held this long is likely the one a zoom ends at: its area is started then, and made
// by the time the zoom counts as over (kSettleFrames).
constexpr long kHoldFrames = kSettleFrames / 2;
// A next area takes over this many frames after it was started (waited for, if need be, which
// a worker rarely makes it): a given zoom draws the same frames however fast the machine.
constexpr long kNextFrames = kSettleFrames / 2;
#if defined(__EMSCRIPTEN__)
constexpr bool kWorkers = false;  // a browser page has no threads
#else
constexpr bool kWorkers = true;
#endif

// Where `s` is not clear (an empty rect when it is clear all over).
SDL_Rect ContentOf(const SDL_Surface& s) {
  const Uint32 amask = s.format->Amask;
  if (!amask || s.format->BytesPerPixel != 4) return {0, 0, s.w, s.h};
  auto row = [&s](int y) { return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + static_cast<size_t>(y) * s.pitch); };
  auto clearRow = [&](int y) {
    const Uint32* r = row(y);
    for (int x = 0; x < s.w; ++x)
      if (r[x] & amask) return false;
    return true;
  };
  int top = 0, bottom = s.h;
  while (top < bottom && clearRow(top)) ++top;
  while (bottom > top && clearRow(bottom - 1)) --bottom;
  if (top == bottom) return {0, 0, 0, 0};
  int left = s.w, right = 0;
  for (int y = top; y < bottom; ++y) {
    const Uint32* r = row(y);
    int x = 0;
    while (x < left && !(r[x] & amask)) ++x;
    left = std::min(left, x);
    int e = s.w;
    while (e > right && !(r[e - 1] & amask)) --e;
    right = std::max(right, e);
  }
  return {left, top, right - left, bottom - top};
}

// Content `c` of a w x h area on whole blocks of the alpha map: the blocks kept are those of
// the whole area, so each is copied or blended as it would be (clear all over: one block
// stands for it).
SDL_Rect Aligned(SDL_Rect c, int w, int h) {
  constexpr int b = AlphaMap::kBlock;
  if (c.w <= 0 || c.h <= 0) return {0, 0, std::min(b, w), std::min(b, h)};
  // At least a clear pixel beyond the content where there is one: drawn scaled (a zoom), its
  // edge still fades into clear as the whole area's would.
  int x0 = std::max(0, c.x - 1) / b * b, y0 = std::max(0, c.y - 1) / b * b;
  int x1 = std::min(w, (c.x + c.w + b) / b * b), y1 = std::min(h, (c.y + c.h + b) / b * b);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Rasterised pixels reach at most this far past the picture's shapes (antialiasing, and
// rounding between two scales).
constexpr int kContentReach = 2;
constexpr int kPaintStripBytes = 4 << 20;

// (Within float rounding: the same edge in units, from pixels at two scales.)
bool Inside(const SDL_FRect& outer, const SDL_FRect& inner) {
  const float e = 1e-4f * std::max(outer.w, outer.h);
  return outer.w > 0 && inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.w <= outer.x + outer.w + e &&
         inner.y + inner.h <= outer.y + outer.h + e;
}
SDL_FRect InUnits(SDL_Rect r, float ppu) {
  return {static_cast<float>(r.x) / ppu, static_cast<float>(r.y) / ppu, static_cast<float>(r.w) / ppu,
          static_cast<float>(r.h) / ppu};
}
// `units` at `ppu` pixels a unit, in the pixels of `rect`, grown by kContentReach.
SDL_Rect InPixelsOf(const SDL_FRect& units, float ppu, SDL_Rect rect) {
  if (units.w <= 0 || units.h <= 0) return {0, 0, 0, 0};
  int x0 = static_cast<int>(std::floor(units.x * ppu)) - kContentReach - rect.x;
  int y0 = static_cast<int>(std::floor(units.y * ppu)) - kContentReach - rect.y;
  int x1 = static_cast<int>(std::ceil((units.x + units.w) * ppu)) + kContentReach - rect.x;
  int y1 = static_cast<int>(std::ceil((units.y + units.h) * ppu)) + kContentReach - rect.y;
  SDL_Rect c{x0, y0, x1 - x0, y1 - y0}, all{0, 0, rect.w, rect.h};
  if (!SDL_IntersectRect(&c, &all, &c)) return {0, 0, 0, 0};
  return c;
}

// `part` of the raster of `source` at `scale` into ARGB8888 pixels at `to`, a strip of
// columns at a time: never more than a strip beside the texture. Strips reach from the part's
// top to its bottom, as the rasteriser steps its edges down from where they enter: strips of
// rows would each start afresh, their edges meeting a fraction of a pixel apart.
bool PaintInStrips(const ImageSource& source, float scale, bool fitWhole, SDL_Rect part, void* to, int pitch) {
  const int strip = std::max(1, kPaintStripBytes / std::max(1, part.h * 4));
  for (int x = 0; x < part.w; x += strip) {
    SDL_Rect columns{part.x + x, part.y, std::min(strip, part.w - x), part.h};
    std::string why;
    SurfacePtr s = source.RasteriseArea(scale, columns, why, fitWhole);
    if (s && SDL_ConvertPixels(columns.w, columns.h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888,
                               static_cast<Uint8*>(to) + static_cast<size_t>(x) * 4, pitch) != 0)
      why = SDL_GetError(), s.reset();
    if (!s) {
      LogError("cannot rasterise picture " + source.file + ": " + why);
      return false;
    }
  }
  return true;
}

// `s` cut to `part` (of its pixels) in place: rows move up into the first bytes and the rest
// goes back to the system, so the cut never needs a second copy.
SurfacePtr CutInPlace(SurfacePtr s, SDL_Rect part) {
  if (part.x == 0 && part.y == 0 && part.w == s->w && part.h == s->h) return s;
  if ((s->flags & SDL_PREALLOC) || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) {
    SurfacePtr copy(SDL_CreateRGBSurfaceWithFormat(0, part.w, part.h, 32, s->format->format));
    if (!copy) return s;
    SDL_BlendMode mode;
    SDL_GetSurfaceBlendMode(s.get(), &mode);
    SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(s.get(), &part, copy.get(), nullptr);
    SDL_SetSurfaceBlendMode(s.get(), mode);
    return copy;
  }
  auto* px = static_cast<Uint8*>(s->pixels);
  const size_t rowBytes = static_cast<size_t>(part.w) * 4, oldBytes = static_cast<size_t>(s->pitch) * s->h;
  // Each row lands at or before where it was read, and past every row still to be read.
  for (int y = 0; y < part.h; ++y)
    std::memmove(px + y * rowBytes, px + static_cast<size_t>(part.y + y) * s->pitch + static_cast<size_t>(part.x) * 4, rowBytes);
#if defined(__linux__)
  const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  uintptr_t begin = (reinterpret_cast<uintptr_t>(px) + rowBytes * part.h + page - 1) & ~(page - 1);
  uintptr_t end = (reinterpret_cast<uintptr_t>(px) + oldBytes) & ~(page - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
#endif
  SurfacePtr cut(SDL_CreateRGBSurfaceWithFormatFrom(px, part.w, part.h, 32, static_cast<int>(rowBytes), s->format->format));
  if (!cut) return nullptr;  // (rows already moved: the caller makes them again)
  // The cut owns the pixels now, freed as they were allocated.
  cut->flags = (cut->flags & ~SDL_PREALLOC) | (s->flags & SDL_SIMD_ALIGNED);
  s->flags |= SDL_PREALLOC;
  return cut;
}

// The part of an area of `rect`'s size kept for `content`: a backdrop's clear sky or ground
// need not be held, so a shown area keeps only its content (a level's area is drawn scaled,
// where a cut would move its pixels by a fraction).
SDL_Rect Kept(int key, SDL_Rect content, SDL_Rect rect) {
  long long kept = static_cast<long long>(content.w) * content.h, held = static_cast<long long>(rect.w) * rect.h;
  // Not worth a cut; nor one that would lose the map of where the picture is clear and opaque.
  if (key != kShownAreaKey || kept * kKeepShare > held * (kKeepShare - 1) || (kept < AlphaMap::kMinPixels && held >= AlphaMap::kMinPixels))
    return {0, 0, rect.w, rect.h};
  return content;
}

bool Covers(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

TextureCache::Area& TextureCache::AreaOf(const std::shared_ptr<const ImageSource>& source, int key, long frame) {
  Area& area = areas_[{source.get(), key}];
  if (!area.source) area.source = source;
  area.used = frame;
  return area;
}

Texture* TextureCache::AcquireArea(const std::shared_ptr<const ImageSource>& source, int level, SDL_Rect needed, long frame,
                                   SDL_Point& origin) {
  if (!source->vector()) return nullptr;
  return Cut(AreaOf(source, level, frame), level, RasterScale(level), true, needed, frame, origin);
}

Texture* TextureCache::AcquireShownArea(const std::shared_ptr<const ImageSource>& source, float scale, SDL_Rect needed,
                                        long frame, SDL_Point& origin, float& areaScale) {
  if (!source->vector() || !(scale > 0)) return nullptr;
  Area& area = AreaOf(source, kShownAreaKey, frame);
  area.ask = AskedAt(area.ask, scale, frame);
  areaScale = scale;
  if (area.texture && (Near(area.scale, scale) || SameInPixels(area, scale)) && !Covers(area.rect, needed))
    area.scrolls = true;
  TakeNext(area, scale, needed, frame, false);
  for (bool waited = false; area.texture && !Near(area.scale, scale); waited = true) {
    if (SameInPixels(area, scale) && Covers(area.rect, needed)) {
      origin = {area.rect.x, area.rect.y};
      return area.texture.get();
    }
    if (ServesZoom(area, scale, needed, frame)) {
      PrepareNext(area, scale, needed, frame);
      areaScale = area.scale;
      origin = {area.content.x, area.content.y};
      return area.texture.get();
    }
    // Past what it serves: the next area serves instead once made, else one is made now.
    if (waited || !TakeNext(area, scale, needed, frame, true)) area.texture.reset();
  }
  return Cut(area, kShownAreaKey, scale, false, needed, frame, origin);
}

void TextureCache::PrepareNext(Area& area, float scale, SDL_Rect needed, long frame) {
  if (!kWorkers || area.next || !area.cuttable) return;
  bool holds = frame - area.ask.since >= kHoldFrames;  // the zoom may have ended there
  if (!holds && std::fabs(area.scale / scale - 1) < kPrepareDrift) return;
  for (const auto& [key, other] : areas_)
    if (other.next) return;  // one at a time: each holds a raster beside the area it replaces
  SDL_Rect rect;
  if (!AreaRect(area, kShownAreaKey, scale, needed, -1, rect)) return;
  area.next = std::make_unique<Next>();
  area.next->scale = scale;
  area.next->rect = rect;
  area.next->due = frame + kNextFrames;
  area.next->made = std::async(std::launch::async, [source = area.source, scale, rect] {
    return MakeArea(source, kShownAreaKey, scale, false, rect, false);
  });
  ++rasterCount_;
}

bool TextureCache::TakeNext(Area& area, float scale, SDL_Rect needed, long frame, bool now) {
  if (!area.next || (!now && frame < area.next->due)) return false;
  std::unique_ptr<Next> next = std::move(area.next);
  Made made = next->made.get();
  if (!made.pixels) {
    if (!made.error.empty()) {  // as a raster made here would fail
      area.cuttable = false;
      LogVerbose("picture " + area.source->file + " is rasterised whole: " + made.error);
    }
    return false;
  }
  bool exact = area.texture && Covers(area.rect, needed) && (Near(area.scale, scale) || SameInPixels(area, scale));
  Area taken;
  taken.source = area.source;
  taken.rect = next->rect;
  taken.scale = next->scale;
  taken.ask = area.ask;
  bool serves = Covers(taken.rect, needed) && (Near(taken.scale, scale) || SameInPixels(taken, scale));
  if (exact || !(serves || ServesZoom(taken, scale, needed, frame))) return false;
  area.texture.reset();  // (HoldsShownArea told that it goes)
  Install(area, std::move(made), next->rect, next->scale, false, frame);
  return true;
}

bool TextureCache::SameInPixels(const Area& area, float scale) {
  // The end of an easing zoom keeps changing the scale by ever less: an area whose edges lie
  // within half a pixel of where the scale puts them is drawn 1:1, as the renderer rounds
  // every picture's place to whole pixels anyway.
  float side = std::max(area.source->width, area.source->height);
  return std::fabs(area.scale - scale) * side <= kSamePixels;
}

TextureCache::Asked TextureCache::AskedAt(Asked ask, float scale, long frame) {
  if (!Near(ask.scale, scale) || ask.last < frame - 1) {
    ask.fresh = ask.last < frame - 1;
    ask.scale = scale;
    ask.since = frame;
  }
  ask.last = frame;
  return ask;
}

bool TextureCache::ServesZoom(const Area& area, float scale, SDL_Rect needed, long frame) {
  // While the scale changes (a zoom) the area drawn at the last one serves, scaled, as long
  // as it is near enough and covers what shows; once the scale holds it is made again (and
  // until the next area on its way is made).
  float f = area.scale / scale;
  bool zooming = (!area.ask.fresh && frame - area.ask.since < kSettleFrames) || area.next;
  SDL_Rect mapped{static_cast<int>(std::floor(needed.x * f)), static_cast<int>(std::floor(needed.y * f)), 0, 0};
  mapped.w = static_cast<int>(std::ceil((needed.x + needed.w) * f)) - mapped.x;
  mapped.h = static_cast<int>(std::ceil((needed.y + needed.h) * f)) - mapped.y;
  SDL_Point size = area.source->RasterSize(area.scale);  // (rounding may reach a pixel past it)
  SDL_Rect picture{0, 0, size.x, size.y};
  SDL_IntersectRect(&mapped, &picture, &mapped);
  return zooming && std::fabs(f - 1) <= kZoomDrift && Covers(area.rect, mapped);
}

bool TextureCache::HoldsShownArea(const ImageSource& source, float scale, SDL_Rect needed, long frame) const {
  auto it = areas_.find({&source, kShownAreaKey});
  if (it == areas_.end() || !it->second.texture) return false;
  const Area& area = it->second;
  if (area.next && frame >= area.next->due) return false;  // the next area may take over
  if (Near(area.scale, scale) || SameInPixels(area, scale)) return Covers(area.rect, needed);
  // The area of a zoom that would serve this frame too.
  Area asked;
  asked.source = area.source;
  asked.rect = area.rect;
  asked.scale = area.scale;
  asked.ask = AskedAt(area.ask, scale, frame);
  return ServesZoom(asked, scale, needed, frame);
}

bool TextureCache::AreaRect(const Area& area, int key, float scale, SDL_Rect needed, long frame, SDL_Rect& rect) {
  SDL_Point size = area.source->RasterSize(scale);
  SDL_Rect whole{0, 0, size.x, size.y};
  bool still = key == kShownAreaKey && !area.scrolls;
  int mx = still ? kStillMargin : needed.w / kAreaMarginDivisor, my = still ? kStillMargin : needed.h / kAreaMarginDivisor;
  SDL_Rect grown{needed.x - mx, needed.y - my, needed.w + 2 * mx, needed.h + 2 * my};
  // Two draws of the picture in one frame share one area rather than take turns.
  if (area.texture && area.made == frame) SDL_UnionRect(&grown, &area.rect, &grown);
  return SDL_IntersectRect(&grown, &whole, &rect);
}

TextureCache::Made TextureCache::MakeArea(const std::shared_ptr<const ImageSource>& src, int key, float scale, bool fitWhole,
                                          SDL_Rect rect, bool cached) {
  SDL_Point size = src->RasterSize(scale);
  SDL_Rect whole{0, 0, size.x, size.y};
  // The whole picture is its plain raster: the picture cache keeps it across launches.
  bool all = SDL_RectEquals(&rect, &whole);
  Made made;
  made.pixels = !all ? src->RasteriseArea(scale, rect, made.error, fitWhole)
                     : (cached ? src->Rasterise(scale, made.error) : src->RasteriseUncached(scale, made.error));
  if (!made.pixels) {
    if (made.error.empty()) made.error = "cannot rasterise";
    return made;
  }
  made.found = ContentOf(*made.pixels);
  made.content = Kept(key, Aligned(made.found, made.pixels->w, made.pixels->h), rect);
  made.pixels = CutInPlace(std::move(made.pixels), made.content);
  made.learned = true;
  return made;
}

void TextureCache::Install(Area& area, Made made, SDL_Rect rect, float scale, bool fitWhole, long frame) {
  std::shared_ptr<const ImageSource> src = area.source;
  SDL_Point size = src->RasterSize(scale);
  SDL_Rect whole{0, 0, size.x, size.y};
  bool all = SDL_RectEquals(&rect, &whole);
  // The whole raster's pixels are fitted to its size (SDL_image), as a level's area's are.
  const bool fitted = fitWhole || all;
  const float ppu = PixelsPerUnit(*src, scale, fitted);
  SDL_Rect content = made.content;
  area.made = frame;
  area.rect = rect;
  area.content = {rect.x + content.x, rect.y + content.y, content.w, content.h};
  area.scale = scale;
  bool strips = !all || src->Cuttable();
  if (made.learned && strips) {
    SDL_Rect f = made.found;
    area.seen = InUnits(rect, ppu);
    area.found = f.w > 0 ? InUnits({rect.x + f.x, rect.y + f.y, f.w, f.h}, ppu) : SDL_FRect{};
  }
  if (strips) {
    // Made again (the renderer's textures went) a strip at a time.
    auto paint = [src, scale, fitted, part = area.content](void* to, int pitch) {
      return PaintInStrips(*src, scale, fitted, part, to, pitch);
    };
    area.texture = std::make_unique<Texture>(content.w, content.h, paint, std::move(made.pixels));
    return;
  }
  area.texture = std::make_unique<Texture>(std::move(made.pixels), [src, scale, content]() {
    std::string why;
    SurfacePtr again = src->Rasterise(scale, why);
    if (again) again = CutInPlace(std::move(again), content);
    if (!again) LogError("cannot reload picture " + src->file + ": " + why);
    return again;
  });
}

float TextureCache::PixelsPerUnit(const ImageSource& source, float scale, bool fitted) {
  SDL_Point size = source.RasterSize(scale);
  return fitted ? std::min(size.x / source.width, size.y / source.height) : scale;
}

bool TextureCache::Known(const Area& area, SDL_Rect rect, float ppu) {
  // (A raster's last pixels reach past the picture's edge, where it is clear.)
  SDL_FRect asked = InUnits(rect, ppu), picture{0, 0, area.source->width, area.source->height};
  return SDL_IntersectFRect(&asked, &picture, &asked) && Inside(area.seen, asked);
}

Texture* TextureCache::Cut(Area& area, int key, float scale, bool fitWhole, SDL_Rect needed, long frame, SDL_Point& origin) {
  if (!area.cuttable) return nullptr;
  if (area.texture && Covers(area.rect, needed)) {
    origin = {area.content.x, area.content.y};
    return area.texture.get();
  }
  std::shared_ptr<const ImageSource> src = area.source;
  SDL_Rect rect;
  if (!AreaRect(area, key, scale, needed, frame, rect)) return nullptr;

  // Areas of the picture's other levels not shown this frame are superseded.
  for (auto it = areas_.lower_bound({src.get(), INT_MIN}); it != areas_.end() && it->first.first == src.get();)
    it = it->first.second != key && it->second.used < frame ? areas_.erase(it) : std::next(it);

  area.texture.reset();  // before the new raster, so the two are never held together
  ++rasterCount_;
  SDL_Point size = src->RasterSize(scale);
  SDL_Rect whole{0, 0, size.x, size.y};
  bool all = SDL_RectEquals(&rect, &whole);
  // A whole raster the picture cache may hold is read back or made whole for it to keep.
  bool stored = all && 4ull * static_cast<uint64_t>(rect.w) * rect.h <= RasterCache::Get().writeLimit();
  float ppu = PixelsPerUnit(*src, scale, fitWhole || all);
  if (!stored && Known(area, rect, ppu)) {
    // Where the picture shows is known: the texture is sized first and painted in strips.
    Made sized;
    sized.content = Kept(key, Aligned(InPixelsOf(area.found, ppu, rect), rect.w, rect.h), rect);
    Install(area, std::move(sized), rect, scale, fitWhole, frame);
    origin = {area.content.x, area.content.y};
    return area.texture.get();
  }
  Made made = MakeArea(src, key, scale, fitWhole, rect, true);
  area.made = frame;
  if (!made.pixels) {
    if (!made.error.empty()) {
      area.cuttable = false;
      LogVerbose("picture " + src->file + " is rasterised whole: " + made.error);
    }
    return nullptr;
  }
  Install(area, std::move(made), rect, scale, fitWhole, frame);
  origin = {area.content.x, area.content.y};
  return area.texture.get();
}

void TextureCache::DropUnheld(const ImageSource& source) {
  for (auto it = entries_.lower_bound({source.file, INT_MIN}); it != entries_.end() && it->first.first == source.file;)
    it = it->second.use_count() == 1 ? entries_.erase(it) : std::next(it);
}

size_t TextureCache::UnloadUnused() {
  size_t freed = areas_.size();
  areas_.clear();
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.use_count() == 1) {
      it = entries_.erase(it);
      ++freed;
    } else {
      ++it;
    }
  }
  return freed;
}

void TextureCache::Clear() {
  entries_.clear();
  areas_.clear();
}

}  // namespace eng
