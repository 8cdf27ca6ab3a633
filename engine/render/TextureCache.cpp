#include "engine/render/TextureCache.hpp"

#include <climits>

#include "engine/log/Log.hpp"
#include "engine/render/RasterLevel.hpp"

namespace eng {

TextureCache& TextureCache::Get() {
  static TextureCache* c = new TextureCache();  // outlives every sprite held by statics
  return *c;
}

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

bool Covers(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

Texture* TextureCache::AcquireArea(const std::shared_ptr<const ImageSource>& source, int level, SDL_Rect needed, long frame,
                                   SDL_Point& origin) {
  if (!source->vector()) return nullptr;
  Area& area = areas_[{source.get(), level}];
  if (!area.source) area.source = source;
  area.used = frame;
  if (!area.cuttable) return nullptr;
  if (area.texture && Covers(area.rect, needed)) {
    origin = {area.rect.x, area.rect.y};
    return area.texture.get();
  }
  float scale = RasterScale(level);
  SDL_Point size = source->RasterSize(scale);
  SDL_Rect whole{0, 0, size.x, size.y};
  int mx = needed.w / kAreaMarginDivisor, my = needed.h / kAreaMarginDivisor;
  SDL_Rect grown{needed.x - mx, needed.y - my, needed.w + 2 * mx, needed.h + 2 * my};
  // Two draws of the picture in one frame share one area rather than take turns.
  if (area.texture && area.made == frame) SDL_UnionRect(&grown, &area.rect, &grown);
  SDL_Rect rect;
  if (!SDL_IntersectRect(&grown, &whole, &rect)) return nullptr;

  // Areas of the picture's other levels not shown this frame are superseded.
  for (auto it = areas_.lower_bound({source.get(), INT_MIN}); it != areas_.end() && it->first.first == source.get();)
    it = it->first.second != level && it->second.used < frame ? areas_.erase(it) : std::next(it);

  area.texture.reset();  // before the new raster, so the two are never held together
  std::string error;
  SurfacePtr pixels = source->RasteriseArea(scale, rect, error);
  ++rasterCount_;
  area.made = frame;
  if (!pixels) {
    area.cuttable = false;
    LogVerbose("picture " + source->file + " is rasterised whole: " + error);
    return nullptr;
  }
  std::shared_ptr<const ImageSource> src = source;
  area.rect = rect;
  area.texture = std::make_unique<Texture>(std::move(pixels), [src, scale, rect]() {
    std::string why;
    SurfacePtr again = src->RasteriseArea(scale, rect, why);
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
