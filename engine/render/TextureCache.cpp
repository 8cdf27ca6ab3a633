#include "engine/render/TextureCache.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/log/Log.hpp"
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
constexpr int kShownAreaKey = INT_MAX;  // beside the levels: the area at the shown scale
constexpr float kSameScale = 1e-5f;
bool Near(float a, float scale) { return std::fabs(a - scale) <= kSameScale * scale; }
constexpr long kSettleFrames = 12;  // a fifth of a second without a change: a stepped zoom is one
constexpr float kSamePixels = 0.5f;  // see SameInPixels
constexpr float kZoomDrift = 0.15f;  // the most a zoom draws an area scaled, as a share of its scale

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
  if (area.texture && !Near(area.scale, scale)) {
    if (SameInPixels(area, scale) && Covers(area.rect, needed)) {
      origin = {area.rect.x, area.rect.y};
      return area.texture.get();
    }
    if (ServesZoom(area, scale, needed, frame)) {
      areaScale = area.scale;
      origin = {area.rect.x, area.rect.y};
      return area.texture.get();
    }
    area.texture.reset();
  }
  return Cut(area, kShownAreaKey, scale, false, needed, frame, origin);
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
  // as it is near enough and covers what shows; once the scale holds it is made again.
  float f = area.scale / scale;
  bool zooming = !area.ask.fresh && frame - area.ask.since < kSettleFrames;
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
  if (Near(area.scale, scale) || SameInPixels(area, scale)) return Covers(area.rect, needed);
  // The area of a zoom that would serve this frame too.
  Area asked;
  asked.source = area.source;
  asked.rect = area.rect;
  asked.scale = area.scale;
  asked.ask = AskedAt(area.ask, scale, frame);
  return ServesZoom(asked, scale, needed, frame);
}

Texture* TextureCache::Cut(Area& area, int key, float scale, bool fitWhole, SDL_Rect needed, long frame, SDL_Point& origin) {
  if (!area.cuttable) return nullptr;
  if (area.texture && Covers(area.rect, needed)) {
    origin = {area.rect.x, area.rect.y};
    return area.texture.get();
  }
  std::shared_ptr<const ImageSource> src = area.source;
  SDL_Point size = src->RasterSize(scale);
  SDL_Rect whole{0, 0, size.x, size.y};
  int mx = needed.w / kAreaMarginDivisor, my = needed.h / kAreaMarginDivisor;
  SDL_Rect grown{needed.x - mx, needed.y - my, needed.w + 2 * mx, needed.h + 2 * my};
  // Two draws of the picture in one frame share one area rather than take turns.
  if (area.texture && area.made == frame) SDL_UnionRect(&grown, &area.rect, &grown);
  SDL_Rect rect;
  if (!SDL_IntersectRect(&grown, &whole, &rect)) return nullptr;

  // Areas of the picture's other levels not shown this frame are superseded.
  for (auto it = areas_.lower_bound({src.get(), INT_MIN}); it != areas_.end() && it->first.first == src.get();)
    it = it->first.second != key && it->second.used < frame ? areas_.erase(it) : std::next(it);

  area.texture.reset();  // before the new raster, so the two are never held together
  // The whole picture is its plain raster: the picture cache keeps it across launches.
  bool all = SDL_RectEquals(&rect, &whole);
  auto rasterise = [src, scale, rect, fitWhole, all](std::string& why) {
    return all ? src->Rasterise(scale, why) : src->RasteriseArea(scale, rect, why, fitWhole);
  };
  std::string error;
  SurfacePtr pixels = rasterise(error);
  ++rasterCount_;
  area.made = frame;
  if (!pixels) {
    area.cuttable = false;
    LogVerbose("picture " + src->file + " is rasterised whole: " + error);
    return nullptr;
  }
  area.rect = rect;
  area.scale = scale;
  area.texture = std::make_unique<Texture>(std::move(pixels), [src, rasterise]() {
    std::string why;
    SurfacePtr again = rasterise(why);
    if (!again) LogError("cannot reload picture " + src->file + ": " + why);
    return again;
  });
  origin = {rect.x, rect.y};
  return area.texture.get();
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
